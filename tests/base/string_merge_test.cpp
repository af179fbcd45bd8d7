/*
 * Exercises CStringMerge, a growing byte buffer that takes text and binary values and keeps itself
 * terminated. The tests append, then look at length, capacity and raw content. They also pin down
 * the failed state, which blocks later appends until Clear.
 */
#include "core/base/string_merge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kiln {
namespace {

// Copies exactly Length bytes, so zero bytes count as content and the terminator does not.
std::vector<uint8_t> Content(const CStringMerge& m) {
    return std::vector<uint8_t>(m.Buffer(), m.Buffer() + m.Length());
}

TEST(StringMergeTest, GrowsByDoublingAndStaysTerminated) {
    CStringMerge m;
    EXPECT_EQ(m.Capacity(), 16u);
    EXPECT_STREQ(m.c_str(), "");
    // Fifteen characters and the terminator fill the 16 bytes exactly; one more character needs 17
    // and doubles the capacity to 32.
    EXPECT_TRUE(m.Add("0123456789abcde"));
    EXPECT_EQ(m.Capacity(), 16u);
    EXPECT_EQ(m.c_str()[15], '\0');
    EXPECT_TRUE(m.Add("f"));
    EXPECT_EQ(m.Capacity(), 32u);
    EXPECT_STREQ(m.c_str(), "0123456789abcdef");
    const std::string big(100, 'x');
    EXPECT_TRUE(m.Add(big.data(), big.size()));
    // 16 + 100 characters and a terminator make 117 bytes, so 32 doubles twice to 128.
    EXPECT_EQ(m.Capacity(), 128u);
    EXPECT_EQ(std::string(m.c_str()), "0123456789abcdef" + big);
}

TEST(StringMergeTest, TypedAppendsAreLittleEndian) {
    CStringMerge m;
    m.AddDWORD(0x04030201);
    m.AddWORD(0x0605);
    m.AddBYTE(7);
    m.AddCRLF();
    EXPECT_EQ(Content(m), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 0x0D, 0x0A}));
}

TEST(StringMergeTest, AlignOnlyToTwoOrFour) {
    CStringMerge m;
    m.Add("abcde");
    // Neither 3 nor 8 is an accepted alignment, so the length stays 5; aligning to 4 then pads
    // with three zeros to 8, which is already even for the last call.
    m.Align(3);
    m.Align(8);
    EXPECT_EQ(m.Length(), 5u);
    m.Align(4);
    EXPECT_EQ(Content(m), (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e', 0, 0, 0}));
    m.Align(2);
    EXPECT_EQ(m.Length(), 8u);
}

TEST(StringMergeTest, ExtendZeroesTheNewBytes) {
    CStringMerge m;
    m.Add("abc");
    EXPECT_TRUE(m.Extend());
    EXPECT_EQ(m.Capacity(), 32u);
    // Starts right behind "abc", so it covers the unused rest of the first 16 bytes as well as the
    // 16 added.
    for (size_t i = 3; i < m.Capacity(); ++i) EXPECT_EQ(m.Buffer()[i], 0) << i;
}

TEST(StringMergeTest, AnAppendThatCannotFitFailsForGoodUntilClear) {
    CStringMerge m;
    m.Add("abc");
    // A length of SIZE_MAX cannot be added to the 3 bytes held, so the call must fail before it
    // reads from the one-character source.
    EXPECT_FALSE(m.Add("x", SIZE_MAX));
    EXPECT_TRUE(m.Failed());
    EXPECT_EQ(Content(m), (std::vector<uint8_t>{'a', 'b', 'c'}));
    EXPECT_FALSE(m.AddBYTE('d')); // no gap may open behind a failed append
    EXPECT_EQ(m.Length(), 3u);
    m.Clear();
    EXPECT_FALSE(m.Failed());
    EXPECT_EQ(m.Length(), 0u);
    EXPECT_TRUE(m.AddBYTE('d'));
    EXPECT_STREQ(m.c_str(), "d");
}

} // namespace
} // namespace kiln
