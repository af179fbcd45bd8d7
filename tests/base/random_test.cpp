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
    std::vector<int> got = Draw(7, 5);
    std::thread other([] { Draw(99, 1000); });
    other.join();
    for (int i = 0; i < 5; ++i) got.push_back(NRand());
    EXPECT_EQ(got, expected);
}

TEST(RandomTest, HighBytesAreThoseOfTheSequenceAndTheGeneratorGoesOnAfterThem) {
    const std::vector<int> expected = Draw(1234, 1001);
    NSrand(1234);
    std::vector<uint8_t> bytes(1000);
    NRandHighBytes(bytes.data(), bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], expected[i] >> 7) << i;
    EXPECT_EQ(NRand(), expected[1000]);
}

} // namespace
} // namespace kiln
