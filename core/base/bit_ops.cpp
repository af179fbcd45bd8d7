/*
 * Copies and fills bit runs by cutting them into pieces of at most one byte. BitCopy cuts at the
 * source's byte boundaries and BitFill at the destination's; their Base steps build a mask from
 * the shared table. Both end in ApplyRop, which changes the masked bits of one destination byte.
 */
#include "core/base/bit_ops.h"

#include <algorithm>

namespace kiln {

namespace {

constinit const CBITFLAGS g_bitFlags;

// Combines the masked bits into *d through rop.
void ApplyRop(uint8_t* d, unsigned bits, unsigned mask, TRop rop) {
    bits &= mask;
    unsigned v = *d;
    switch (rop) {
    case RopCopy:
        v = (v & ~mask) | bits;
        break;
    case RopAnd:
        // The ones outside the mask keep the neighbouring bits through the AND.
        v &= bits | ~mask;
        break;
    case RopOr:
        v |= bits;
        break;
    case RopAndNot:
        v &= ~bits;
        break;
    case RopXor:
        v ^= bits;
        break;
    default:
        return;
    }
    *d = static_cast<uint8_t>(v);
}

} // namespace

const int32_t* BitFlags() {
    return g_bitFlags.entries.data();
}

// Swaps the nibbles, then the pairs, then single bits: 0x01 becomes 0x10, 0x40 and at last 0x80.
void BitUpsideDown8(uint8_t* b) {
    unsigned v = *b;
    v = (v & 0xF0) >> 4 | (v & 0x0F) << 4;
    v = (v & 0xCC) >> 2 | (v & 0x33) << 2;
    v = (v & 0xAA) >> 1 | (v & 0x55) << 1;
    *b = static_cast<uint8_t>(v);
}

void BitCopyBase(const uint8_t* src, int srcBit, int n, uint8_t* dst, int dstBit, TRop rop) {
    if (n <= 0) return;
    const int sb = srcBit & 7;
    n = std::min(n, 8 - sb);
    const unsigned mask = static_cast<unsigned>(BitFlags()[8 + n]);
    const unsigned bits = (src[0] >> sb) & mask;
    const int s = dstBit & 7;
    ApplyRop(&dst[0], bits << s, (mask << s) & 0xFF, rop);
    // The bits past the first destination byte go to the low end of the next. With n = 8 and s =
    // 3, dst[0] takes five bits at 3 to 7 and dst[1] three at 0 to 2.
    if (n + s > 8) ApplyRop(&dst[1], bits >> (8 - s), mask >> (8 - s), rop);
}

void BitCopy(const uint8_t* src, int srcBit, int n, uint8_t* dst, int dstBit, TRop rop) {
    src += srcBit >> 3;
    dst += dstBit >> 3;
    const int first = 8 - (srcBit & 7);
    if (n < first) {
        BitCopyBase(src, srcBit, n, dst, dstBit, rop);
        return;
    }
    BitCopyBase(src, srcBit, first, dst, dstBit, rop);
    ++src;
    n -= first;
    // The destination bit after the first piece. From source bit 5 to destination bit 6, first is
    // 3 and db 9, so copying goes on at bit 1 of the next byte.
    int db = (dstBit & 7) + first;
    if (db >= 8) {
        ++dst;
        db -= 8;
    }
    // Whole source bytes, each landing on the current destination byte at bit db.
    for (; n >= 8; n -= 8) BitCopyBase(src++, 0, 8, dst++, db, rop);
    BitCopyBase(src, 0, n, dst, db, rop);
}

void BitFillBase(uint8_t* dst, int bit, int n, bool v, TRop rop) {
    if (n <= 0) return;
    const int b = bit & 7;
    n = std::min(n, 8 - b);
    const unsigned mask = static_cast<unsigned>(BitFlags()[8 + n]) << b;
    ApplyRop(dst, v ? mask : 0, mask, rop);
}

// With v false the source bits are 0: RopCopy and RopAnd clear the run, while RopOr, RopAndNot and
// RopXor leave it as it was.
void BitFill(uint8_t* dst, int bit, int n, bool v, TRop rop) {
    if (n <= 0) return;
    dst += bit >> 3;
    const int b = bit & 7;
    const int first = std::min(n, 8 - b);
    BitFillBase(dst++, b, first, v, rop);
    n -= first;
    for (; n >= 8; n -= 8) BitFillBase(dst++, 0, 8, v, rop);
    BitFillBase(dst, 0, n, v, rop);
}

} // namespace kiln
