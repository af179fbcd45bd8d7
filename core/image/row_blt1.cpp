// Row kernels onto 1-bit rows (ink bits, eight pixels per byte, least significant bit first).
#include "core/base/bit_ops.h"
#include "core/image/row_kernel.h"
#include "core/image/row_kernels.h"

#include <algorithm>
#include <cmath>

namespace kiln {

using namespace row_kernel;

namespace {

inline uint8_t* Bytes(TBpp1* row) {
    return reinterpret_cast<uint8_t*>(row);
}

// Where a run of 8-bit coverage counts as set (at least 128): set, clear or leave the bits.
void CoverageBits(int op, const TBpp8* src, int sx, TBpp1* dst, int dx, int n, const TBpp8* mask) {
    auto bitFor = [op](int s, int m) -> int {
        if (op == BltSubInverse) return s < 128 ? 0 : -1;
        if (s < 128 || m < 128) return -1;
        return op == BltOr ? 1 : 0;
    };
    RunBits(src, sx, dst, dx, n, [&](TBpp8 s, int i) { return bitFor(s.v, mask ? mask[sx + i].v : 255); });
}

} // namespace

void Blt(const CBltInfo<TBpp1>* info, const TBpp1* src, int sx, TBpp1* dst, int dx, int n) {
    if (!src || !dst || n <= 0 || sx < 0 || dx < 0) return;
    TRop rop;
    switch (info->op) {
    case BltCopy:
        rop = RopCopy;
        break;
    case BltAnd:
    case BltMin:
        rop = RopAnd;
        break;
    case BltOr:
    case BltMax:
        rop = RopOr;
        break;
    case BltXor:
        rop = RopXor;
        break;
    case BltSub:
        rop = RopAndNot;
        break;
    default:
        return;
    }
    BitCopy(reinterpret_cast<const uint8_t*>(src), sx, n, Bytes(dst), dx, rop);
}

void Blt(const CBltInfo<TBpp1>* info, const TBpp8* src, int sx, TBpp1* dst, int dx, int n) {
    if (!src || !dst || n <= 0) return;
    const int op = info->op;
    if (op == BltOr || op == BltSub || op == BltSubInverse) CoverageBits(op, src, sx, dst, dx, n, nullptr);
}

void BltMask(const CBltInfo<TBpp1>* info, const TBpp8* src, int sx, TBpp1* dst, int dx, int n,
             const TBpp8* mask) {
    if (!src || !dst || !mask || n <= 0) return;
    const int op = info->op;
    if (op == BltOr || op == BltSub) CoverageBits(op, src, sx, dst, dx, n, mask);
}

void Blt(const CBltInfo<TBpp1>* info, const TBpp32* src, int sx, TBpp1* dst, int dx, int n) {
    if (!src || !dst || n <= 0) return;
    const int op = info->op;
    auto light = [](const TBpp32& s) { return s.r + s.g + s.b >= 384; };
    if (op == BltNormal)
        RunBits(src, sx, dst, dx, n, [&](TBpp32 s, int) { return s.a < 128 ? -1 : light(s) ? 0 : 1; });
    if (op == BltSub)
        RunBits(src, sx, dst, dx, n, [&](TBpp32 s, int) { return s.a >= 128 && !light(s) ? 0 : -1; });
}

void Fill(const CFillInfo<TBpp1>* info, TBpp1* row, int x, int n) {
    if (!row || n <= 0 || x < 0) return;
    TRop rop;
    switch (info->op) {
    case FillCopy:
    case FillNormalDA:
        rop = RopCopy;
        break;
    case FillAnd:
        rop = RopAnd;
        break;
    case FillOr:
        rop = RopOr;
        break;
    case FillXor:
        rop = RopXor;
        break;
    default:
        return;
    }
    BitFill(Bytes(row), x, n, info->color.v & 1, rop);
}

// Whole pixels from trunc(lo) to trunc(hi), clamped to the row so that a span reaching past
// either end never writes outside the row buffer.
void FillAA(const CFillInfo<TBpp1>* info, TBpp1* row, int width, double x0, double x1) {
    if (!row || width <= 0) return;
    const double lo = std::trunc(std::min(x0, x1)), hi = std::trunc(std::max(x0, x1));
    if (!(hi >= 0) || !(lo < width)) return;
    const int first = int(std::max(lo, 0.0)), last = int(std::min(hi, double(width - 1)));
    BitFill(Bytes(row), first, last - first + 1, info->color.v & 1, RopCopy);
}

void FillTileLine(unsigned char* buffer, int byteCount, TBpp1 value) {
    FillTileLine(buffer, byteCount, TBpp8{uint8_t(value.v & 1 ? 255 : 0)});
}

} // namespace kiln
