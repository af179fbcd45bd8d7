/*
 * Checks the NSrand and NRand generator: its exact sequence, that the sequence belongs to the
 * calling thread, and that NRandHighBytes consumes the same sequence. Each check compares against
 * Draw, which reseeds and then collects values in order. Since Draw seeds the generator the
 * calling thread goes on using, a later NRand on that thread continues from where Draw stopped.
 */
#include "core/base/random.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace kiln {
namespace {

std::vector<int> Draw(uint32_t seed, int n) {
    NSrand(seed);
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(NRand());
    return v;
}

TEST(RandomTest, SameSeedGivesSameSequence) {
    EXPECT_EQ(Draw(42, 100), Draw(42, 100));
    EXPECT_NE(Draw(42, 100), Draw(43, 100));
}

TEST(RandomTest, KnownSequenceOfTheLinearCongruentialGenerator) {
    // x = x * 214013 + 2531011, value (x >> 16) & 0x7fff; from seed 1: 41, 18467, 6334.
    EXPECT_EQ(Draw(1, 3), (std::vector<int>{41, 18467, 6334}));
}

TEST(RandomTest, AnotherThreadDoesNotDisturbThisThreadsSequence) {
    const std::vector<int> expected = Draw(7, 10);
    // Reseeding with 7 starts the sequence again, so these are its first five values; the loop
    // after the join must deliver values six to ten.
    std::vector<int> got = Draw(7, 5);
    std::thread other([] { Draw(99, 1000); });
    other.join();
    for (int i = 0; i < 5; ++i) got.push_back(NRand());
    EXPECT_EQ(got, expected);
}

// Counts below, at and beside the eight values filled at a time.
TEST(RandomTest, HighBytesAreThoseOfTheSequenceAndTheGeneratorGoesOnAfterThem) {
    for (const int count : {0, 1, 7, 8, 9, 1000, 1003}) {
        // One value more than the bytes asked for: the extra one is what NRand must return next.
        const std::vector<int> expected = Draw(1234, count + 1);
        NSrand(1234);
        // The spare last byte keeps 0xAB unless the fill writes past count.
        std::vector<uint8_t> bytes(size_t(count) + 1, 0xAB);
        NRandHighBytes(bytes.data(), size_t(count));
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(bytes[size_t(i)], expected[size_t(i)] >> 7) << count << ": " << i;
        EXPECT_EQ(bytes[size_t(count)], 0xAB) << count;
        EXPECT_EQ(NRand(), expected[size_t(count)]) << count;
    }
}

} // namespace
} // namespace kiln
