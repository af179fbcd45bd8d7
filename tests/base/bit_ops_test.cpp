/*
 * Checks a constant lookup table, single bit access, byte reversal, and runs of bits copied or
 * filled under a raster operation. Bits are numbered from the lowest bit of byte 0 upwards, so bit
 * 9 is bit 1 of byte 1. The two model tests build the expected buffer one bit at a time with
 * BitGet, ApplyRopBit and BitPut, run the tested call on a fresh copy, and compare whole buffers,
 * so a stray write beside the run fails as well. The inputs come from a seeded generator, which
 * makes a failure repeatable.
 */
#include "core/base/bit_ops.h"

#include <gtest/gtest.h>

#include <bitset>
#include <vector>

namespace kiln {
namespace {

TEST(BitOpsTest, FlagTable) {
    const int32_t* f = BitFlags();
    for (int k = 0; k < 8; ++k) EXPECT_EQ(f[k], 1 << k);
    // Entry n is (1 << n) - 1, so n = 3 gives 7. The same values are expected twice: from index 8
    // with the zero entry, and from index 24 without it.
    const int32_t lowBits[9] = {0, 1, 3, 7, 15, 31, 63, 127, 255};
    for (int n = 0; n <= 8; ++n) EXPECT_EQ(f[8 + n], lowBits[n]);
    // Entry k is 255 with its k lowest bits cleared: k = 3 gives 248.
    const int32_t highBits[8] = {255, 254, 252, 248, 240, 224, 192, 128};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(f[16 + k], highBits[k]);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(f[24 + k], lowBits[k + 1]);
    // Indexes 32 to 287 hold the number of set bits of a byte; the same counts for 4-bit and 2-bit
    // values follow, which makes 308 entries.
    for (int v = 0; v < 256; ++v) EXPECT_EQ(f[32 + v], static_cast<int>(std::bitset<8>(v).count()));
    for (int v = 0; v < 16; ++v) EXPECT_EQ(f[288 + v], static_cast<int>(std::bitset<4>(v).count()));
    EXPECT_EQ((std::vector<int32_t>(f + 304, f + 308)), (std::vector<int32_t>{0, 1, 1, 2}));
}

TEST(BitOpsTest, GetPutAndReverse) {
    uint8_t row[2] = {0, 0x02};
    EXPECT_TRUE(BitGet(row, 9));
    EXPECT_FALSE(BitGet(row, 1));
    // Bit 10 is set while its neighbour 9 is still set, then 9 is cleared. The final 0x04 shows
    // that neither call disturbed the other bit.
    BitPut(row, 10, true);
    BitPut(row, 9, false);
    EXPECT_EQ(row[0], 0);
    EXPECT_EQ(row[1], 0x04);

    uint8_t b = 0x01;
    BitUpsideDown8(&b);
    EXPECT_EQ(b, 0x80);
    b = 0x0F;
    BitUpsideDown8(&b);
    EXPECT_EQ(b, 0xF0);
    for (int v = 0; v < 256; ++v) {
        uint8_t r = static_cast<uint8_t>(v);
        BitUpsideDown8(&r);
        for (int i = 0; i < 8; ++i) ASSERT_EQ((r >> i) & 1, (v >> (7 - i)) & 1) << v;
    }
}

// The model for one bit: d is the destination, s the source. An unknown rop falls to the default
// and keeps d, which is how the model expects rop 7 to write nothing.
bool ApplyRopBit(bool d, bool s, int rop) {
    switch (rop) {
    case RopCopy:
        return s;
    case RopAnd:
        return d && s;
    case RopOr:
        return d || s;
    case RopAndNot:
        return d && !s;
    case RopXor:
        return d != s;
    default:
        return d;
    }
}

// A linear congruential generator: the unsigned arithmetic wraps, so a seed gives the same bytes
// on each run. Bits 16 to 23 are taken because the low bits of such a generator repeat after short
// periods.
std::vector<uint8_t> Pattern(uint32_t seed, size_t n) {
    std::vector<uint8_t> v(n);
    for (uint8_t& b : v) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
    return v;
}

// Every rop, source and destination offset and run length against a bit-by-bit model; bits
// outside the run must stay as they were. Rop 7 is not an operation and writes nothing.
TEST(BitOpsTest, CopyMatchesABitByBitModel) {
    const std::vector<uint8_t> src = Pattern(1, 8);
    // The longest run ends at bit 15 + 39 = 54, in byte 6, so the last two bytes show any write
    // beyond the run.
    const std::vector<uint8_t> original = Pattern(2, 9);
    for (int rop : {0, 1, 2, 3, 4, 7}) {
        for (int srcBit = 0; srcBit < 16; ++srcBit) {
            for (int dstBit = 0; dstBit < 16; ++dstBit) {
                for (int n = 0; n <= 40; ++n) {
                    std::vector<uint8_t> dst = original, expected = original;
                    for (int i = 0; i < n; ++i) {
                        BitPut(expected.data(), dstBit + i,
                               ApplyRopBit(BitGet(original.data(), dstBit + i),
                                           BitGet(src.data(), srcBit + i), rop));
                    }
                    BitCopy(src.data(), srcBit, n, dst.data(), dstBit, static_cast<TRop>(rop));
                    ASSERT_EQ(dst, expected)
                        << "rop " << rop << " src bit " << srcBit << " dst bit " << dstBit << " n " << n;
                }
            }
        }
    }
}

TEST(BitOpsTest, FillMatchesABitByBitModel) {
    const std::vector<uint8_t> original = Pattern(3, 8);
    for (int rop : {0, 1, 2, 3, 4, 7}) {
        for (bool v : {false, true}) {
            for (int bit = 0; bit < 16; ++bit) {
                for (int n = 0; n <= 40; ++n) {
                    std::vector<uint8_t> dst = original, expected = original;
                    for (int i = 0; i < n; ++i) {
                        BitPut(expected.data(), bit + i,
                               ApplyRopBit(BitGet(original.data(), bit + i), v, rop));
                    }
                    BitFill(dst.data(), bit, n, v, static_cast<TRop>(rop));
                    ASSERT_EQ(dst, expected) << "rop " << rop << " v " << v << " bit " << bit << " n " << n;
                }
            }
        }
    }
}

// Rests on (d ^ s) ^ s = d.
TEST(BitOpsTest, XorCopyTwiceIsTheIdentity) {
    struct Case {
        int srcBit, n, dstBit;
    };
    const std::vector<uint8_t> src(16, 0xFF); // so that one XOR surely changes the run
    const std::vector<uint8_t> original = Pattern(5, 16);
    // The offsets differ within a byte in most cases, and {0, 64, 0} covers whole bytes. The
    // furthest source bit is 12 + 99 = 111, within the 128 available.
    for (const Case c : {Case{3, 10, 5}, Case{0, 64, 0}, Case{7, 57, 1}, Case{1, 1, 7}, Case{12, 100, 3}}) {
        std::vector<uint8_t> dst = original;
        BitCopy(src.data(), c.srcBit, c.n, dst.data(), c.dstBit, RopXor);
        // Without this check a copy that did nothing would pass as the identity.
        EXPECT_NE(dst, original);
        BitCopy(src.data(), c.srcBit, c.n, dst.data(), c.dstBit, RopXor);
        EXPECT_EQ(dst, original) << c.srcBit << " " << c.n << " " << c.dstBit;
    }
}

TEST(BitOpsTest, CopyAndFillTouchOnlyTheRun) {
    const uint8_t ones[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    uint8_t dst[4] = {};
    BitCopy(ones, 3, 10, dst, 5, RopCopy); // destination bits 5 to 14
    EXPECT_EQ(dst[0], 0xE0);
    EXPECT_EQ(dst[1], 0x7F);
    EXPECT_EQ(dst[2], 0);

    uint8_t row[5] = {};
    BitFill(row, 6, 0, true, RopOr);
    EXPECT_EQ(row[0], 0);
    BitFill(row, 6, 20, true, RopOr); // bits 6 to 25
    // The 20 bits split into two in byte 0 (0xC0), sixteen in bytes 1 and 2, and two in byte 3
    // (0x03).
    EXPECT_EQ((std::vector<uint8_t>(row, row + 5)), (std::vector<uint8_t>{0xC0, 0xFF, 0xFF, 0x03, 0x00}));
}

} // namespace
} // namespace kiln
