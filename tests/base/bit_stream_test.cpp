/*
 * Pins down a growing memory stream whose position is a byte index plus a bit offset. Fields of
 * mixed widths are written one after another, and after SeekSet they must be read back with the
 * same widths in the same order, since the tests expect no markers between them. Reads are bounded
 * by the capacity rather than by the written length. Relative seeks stop at the start, and a
 * failed allocation leaves the stream unusable even after Free.
 */
#include "core/base/bit_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace kiln {
namespace {

TEST(BitStreamTest, BitsThenAWordReadBackInOrder) {
    CBitStream s(16);
    EXPECT_TRUE(s.WriteBit(5, 3));
    EXPECT_TRUE(s.WriteDWORD(0xDEADBEEF));
    // 3 + 32 = 35 bits, rounded up to 5 bytes.
    EXPECT_EQ(s.Length(), 5);
    s.SeekSet();
    EXPECT_EQ(s.ReadBit(3), 5u);
    EXPECT_EQ(s.ReadDWORD(), 0xDEADBEEFu);
}

// A mixed sequence at every starting bit offset, written and read back.
TEST(BitStreamTest, MixedRoundTripAtEveryBitOffset) {
    const uint8_t block[5] = {1, 2, 3, 250, 255};
    for (int offset = 0; offset < 8; ++offset) {
        // The small step makes the buffer grow several times during the sequence, which takes at
        // least 158 bits, so growth must preserve what was written before.
        CBitStream s(4);
        if (offset) {
            ASSERT_TRUE(s.WriteBit(0x55, offset));
        }
        ASSERT_TRUE(s.WriteBYTE(0xA7));
        ASSERT_TRUE(s.WriteWORD(0x1234));
        ASSERT_TRUE(s.WriteBit(0x1FFFF, 17));
        ASSERT_TRUE(s.WriteBufferByte(block, 5));
        ASSERT_TRUE(s.WriteBufferBit(block, 13));
        ASSERT_TRUE(s.WriteDWORD(0x89ABCDEF));
        ASSERT_TRUE(s.WriteBit(0xFFFFFFFF, 32));
        ASSERT_FALSE(s.Failed());

        s.SeekSet();
        if (offset) {
            // Only the low offset bits of 0x55 are stored: offset 3 gives 0x55 & 7 = 5.
            EXPECT_EQ(s.ReadBit(offset), 0x55u & ((1u << offset) - 1)) << offset;
        }
        EXPECT_EQ(s.ReadBYTE(), 0xA7) << offset;
        EXPECT_EQ(s.ReadWORD(), 0x1234) << offset;
        EXPECT_EQ(s.ReadBit(17), 0x1FFFFu) << offset;
        uint8_t bytes[5] = {};
        EXPECT_TRUE(s.ReadBufferByte(bytes, 5));
        EXPECT_EQ((std::vector<uint8_t>(bytes, bytes + 5)), (std::vector<uint8_t>(block, block + 5)));
        uint8_t bits[2] = {0, 0xE0}; // the three high bits of bits[1] are not part of the read
        EXPECT_TRUE(s.ReadBufferBit(bits, 13));
        EXPECT_EQ(bits[0], block[0]);
        // 13 bits are one byte and the low five bits of the next, so the expected value is 2 |
        // 0xE0 = 0xE2.
        EXPECT_EQ(bits[1], (block[1] & 0x1F) | 0xE0);
        EXPECT_EQ(s.ReadDWORD(), 0x89ABCDEFu) << offset;
        EXPECT_EQ(s.ReadBit(32), 0xFFFFFFFFu) << offset;
    }
}

TEST(BitStreamTest, SignedBits) {
    CBitStream s(8);
    s.WriteBit(0xF, 4);
    s.WriteBit(0x7, 4);
    s.WriteBit(0x80000000u, 32);
    s.SeekSet();
    // The top bit of the field is its sign: 1111 in four bits is -1, while 0111 stays 7. Width 32
    // is the edge case, as shifting a 32-bit value by 32 is undefined in C++.
    EXPECT_EQ(s.ReadBitS(4), -1);
    EXPECT_EQ(s.ReadBitS(4), 7);
    EXPECT_EQ(s.ReadBitS(32), std::numeric_limits<int32_t>::min());
}

TEST(BitStreamTest, Alignment) {
    CBitStream s(16);
    s.WriteBufferByte("abcde", 5);
    EXPECT_TRUE(s.WriteAlignDWORD(true));
    EXPECT_EQ(s.Length(), 8);
    EXPECT_EQ((std::vector<uint8_t>(s.Buffer() + 5, s.Buffer() + 8)),
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF}));
    // At a position that is already aligned nothing is added.
    EXPECT_TRUE(s.WriteAlignDWORD(true));
    EXPECT_EQ(s.Length(), 8);

    s.WriteBit(1, 3); // partial byte 8, then filled with ones
    EXPECT_TRUE(s.WriteAlignWORD(true));
    EXPECT_EQ(s.Position(), 10);
    // The value 1 in three bits leaves 001, and five ones above it give 0xF9. Byte 9 is filled
    // whole to reach the next even position.
    EXPECT_EQ(s.Buffer()[8], 0xF9);
    EXPECT_EQ(s.Buffer()[9], 0xFF);

    s.WriteBit(1, 1);
    EXPECT_TRUE(s.WriteAlignBYTE(false));
    EXPECT_EQ(s.Position(), 11);
    EXPECT_EQ(s.Buffer()[10], 0x01);

    // SeekBit is relative: from byte 11 it moves to bit 5 of that byte, and aligning to 4 rounds
    // up to byte 12.
    s.SeekBit(5);
    EXPECT_TRUE(s.SeekAlign(4));
    EXPECT_EQ(s.Position(), 12);
    EXPECT_EQ(s.BitOffset(), 0);
}

TEST(BitStreamTest, ReadsStopAtTheCapacityWithoutMoving) {
    CBitStream s(8);
    EXPECT_EQ(s.ReadDWORD(), 0u); // no buffer yet
    uint8_t byte = 0;
    EXPECT_FALSE(s.ReadBufferByte(&byte, 1));

    s.WriteBufferByte("12345", 5);
    EXPECT_EQ(s.Capacity(), 8);
    EXPECT_EQ(s.ReadDWORD(), 0u); // only 3 bytes left before the capacity
    EXPECT_EQ(s.Position(), 5);
    EXPECT_EQ(s.ReadBYTE(), 0); // unwritten capacity reads as zero, never as stale memory
    EXPECT_EQ(s.Position(), 6);
    uint8_t buf[4] = {};
    // Two bytes remain at position 6, so 3 bytes and 17 bits are each just too much, while the 16
    // bits at the end fit exactly.
    EXPECT_FALSE(s.ReadBufferByte(buf, 3));
    EXPECT_FALSE(s.ReadBufferBit(buf, 17));
    // The largest counts would overflow a check that adds the count to the position or turns bytes
    // into bits.
    EXPECT_FALSE(s.ReadBufferByte(buf, std::numeric_limits<int64_t>::max()));
    EXPECT_FALSE(s.ReadBufferBit(buf, std::numeric_limits<int64_t>::max()));
    EXPECT_EQ(s.Position(), 6);
    EXPECT_TRUE(s.ReadBufferBit(buf, 16));
}

TEST(BitStreamTest, GrowsByTheStep) {
    CBitStream s(16);
    EXPECT_TRUE(s.Touch(5));
    EXPECT_EQ(s.Capacity(), 16);
    EXPECT_TRUE(s.Touch(16));
    EXPECT_EQ(s.Capacity(), 16);
    EXPECT_TRUE(s.Touch(40)); // 16 x (40 / 16 + 1) more
    EXPECT_EQ(s.Capacity(), 64);
    s.Free();
    EXPECT_EQ(s.Capacity(), 0);
    EXPECT_EQ(s.Buffer(), nullptr);
    // Unlike a failure, Free leaves the stream ready for new writes.
    EXPECT_TRUE(s.WriteBYTE(1));
}

TEST(BitStreamTest, SeeksBackStopAtTheStart) {
    CBitStream s(8);
    s.WriteBufferByte("abcdef", 6);
    EXPECT_TRUE(s.SeekByte(-2));
    EXPECT_EQ(s.ReadBYTE(), 'e');
    // From byte 5, bit 40 - 12 = 28 is byte 3, bit 4.
    EXPECT_TRUE(s.SeekBit(-12));
    EXPECT_EQ(s.Position(), 3);
    EXPECT_EQ(s.BitOffset(), 4);
    EXPECT_TRUE(s.SeekByte(-100));
    EXPECT_EQ(s.Position(), 0);
    EXPECT_EQ(s.BitOffset(), 0);
    // The smallest int64_t has no positive counterpart, so a seek that negated its argument would
    // overflow here.
    EXPECT_TRUE(s.SeekBit(std::numeric_limits<int64_t>::min()));
    EXPECT_EQ(s.Position(), 0);
}

TEST(BitStreamTest, ARequestBeyondAnySizeFailsForGood) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    CBitStream s(1 << 20);
    s.WriteDWORD(7);
    EXPECT_FALSE(s.Touch(kMax));
    EXPECT_TRUE(s.Failed());
    EXPECT_EQ(s.Buffer(), nullptr);
    EXPECT_FALSE(s.WriteBYTE(1));
    EXPECT_FALSE(s.WriteAlignBYTE(true));
    s.SeekSet();
    EXPECT_EQ(s.ReadDWORD(), 0u);
    // Free drops the buffer but not the failed state, so later writes are still refused.
    s.Free();
    EXPECT_FALSE(s.WriteDWORD(1));
    EXPECT_TRUE(s.Failed());

    CBitStream write(16);
    write.WriteBit(1, 1);
    EXPECT_FALSE(write.WriteBufferByte("x", kMax)); // at a bit offset the count becomes bits
    EXPECT_TRUE(write.Failed());
}

} // namespace
} // namespace kiln
