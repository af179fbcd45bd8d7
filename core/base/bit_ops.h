#pragma once
// Runs of bits in rows of 1-bit pixels, read, written, copied and filled under a raster
// operation, and the shared table of bit masks and population counts the 1-bit code indexes.
// Bit i of a row is bit (i & 7) of byte i >> 3, least significant bit first.
#include <array>
#include <bit>
#include <cstdint>

namespace kiln {

// How a source bit s changes a destination bit d. Any other value writes nothing.
enum TRop : int {
    RopCopy = 0,   // s
    RopAnd = 1,    // d AND s
    RopOr = 2,     // d OR s
    RopAndNot = 3, // d AND NOT s: cleared where the source is set
    RopXor = 4,    // d XOR s
};

// The table behind BitFlags(), by entry:
//   0..7     1 << k, the mask of bit k
//   8..16    (1 << (k - 8)) - 1: entry 8 + n masks the n low bits
//   16..23   0xFF << (k - 16) in a byte: bits k - 16 to 7
//   24..31   (2 << (k - 24)) - 1: the k - 23 low bits
//   32..287  population count of the byte k - 32
//   288..303 population count of the nibble k - 288
//   304..307 population count of the two bits k - 304
struct CBITFLAGS {
    static constexpr int kSize = 308;
    std::array<int32_t, kSize> entries{};

    constexpr CBITFLAGS() {
        for (int k = 0; k < 8; ++k) entries[k] = 1 << k;
        for (int k = 8; k <= 16; ++k) entries[k] = (1 << (k - 8)) - 1;
        for (int k = 16; k < 24; ++k) entries[k] = (0xFF << (k - 16)) & 0xFF;
        for (int k = 24; k < 32; ++k) entries[k] = (2 << (k - 24)) - 1;
        for (int k = 0; k < 256; ++k) entries[32 + k] = std::popcount(static_cast<unsigned>(k));
        for (int k = 0; k < 16; ++k) entries[288 + k] = std::popcount(static_cast<unsigned>(k));
        for (int k = 0; k < 4; ++k) entries[304 + k] = std::popcount(static_cast<unsigned>(k));
    }
};

// The shared table, built at compile time, so it is ready before any other code runs.
const int32_t* BitFlags();

inline bool BitGet(const uint8_t* row, int i) {
    return (row[i >> 3] >> (i & 7)) & 1;
}
inline void BitPut(uint8_t* row, int i, bool v) {
    const uint8_t mask = static_cast<uint8_t>(1 << (i & 7));
    row[i >> 3] = static_cast<uint8_t>((row[i >> 3] & ~mask) | (v ? mask : 0));
}
// Reverses the bit order of one byte (bit 0 <-> bit 7, 1 <-> 6, ...).
void BitUpsideDown8(uint8_t* b);

// One step of BitCopy: at most the bits left in the one source byte src[0] from srcBit & 7,
// written at bit dstBit & 7 of dst[0] (and into dst[1] when they straddle).
void BitCopyBase(const uint8_t* src, int srcBit, int n, uint8_t* dst, int dstBit, TRop rop);
// Writes n bits of src from bit srcBit onto dst from bit dstBit through rop. Bits outside the
// run are never changed. Indexes must not be negative.
void BitCopy(const uint8_t* src, int srcBit, int n, uint8_t* dst, int dstBit, TRop rop);
// One step of BitFill inside the byte dst[0].
void BitFillBase(uint8_t* dst, int bit, int n, bool v, TRop rop);
// Writes n bits, all v, onto dst from bit `bit` through rop.
void BitFill(uint8_t* dst, int bit, int n, bool v, TRop rop);

} // namespace kiln
