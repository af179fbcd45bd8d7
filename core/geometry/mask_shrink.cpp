/*
 * Shrinks masks by taking minima along rows and columns, over a square or over a disc. The axis
 * passes come in two families that differ only in the rule for pixels outside the image, and each
 * family has its own worker class. The disc shrink picks a route by radius and mask values; mode 2
 * adds the border-holding square to whichever route it takes. Disc results are built aside and
 * swapped in as the last step, once the work before it has reported success.
 */
#include "core/geometry/mask_shrink.h"

#include "core/geometry/axis_extreme.h"
#include "core/geometry/disc_pass.h"
#include "core/geometry/mask_disc_chords.h"
#include "core/geometry/mask_disc_distance.h"
#include "core/image/image_malloc.h"

namespace kiln {

namespace {

// Thread and rule must be paired as in the callers below: the worker's Func applies a rule of its
// own, and the one passed on here cannot reach it through the work item, which has no field for
// it.
template <MaskTile T, class Thread>
bool ShrinkPass(const T* src, T* dst, int radius, bool horizontal, TAxisRule rule,
                TProgressCallback callback) {
    // The destination starts as the source; the items lower it where the neighbourhood does.
    if (!dst->Copy(*src)) return false;
    return RunAxisPass<Thread>(src, dst, radius, horizontal, rule, callback);
}

template <MaskTile T> void RunShrinkItem(void* param, TAxisRule rule) {
    int slot = 0, batch = 0, sequence = 0;
    const auto* item = static_cast<const typename CShrinkThread<T>::Param*>(
        GetParallelFuncParam(param, slot, batch, sequence));
    AxisPassTile(*item->source, *item->destination, item->col, item->row, item->radius, item->horizontal,
                 rule);
}

} // namespace

template <MaskTile T> void CShrinkThread<T>::Func(void* param) {
    RunShrinkItem<T>(param, kShrinkRule);
}

template <MaskTile T> void CShrinkThread2<T>::Func(void* param) {
    RunShrinkItem<T>(param, kShrinkHoldBorderRule);
}

template <MaskTile T> void ShrinkX_Tile(int col, int row, const T* src, T* dst, int radius) {
    AxisPassTile(*src, *dst, col, row, radius, true, kShrinkRule);
}
template <MaskTile T> void ShrinkY_Tile(int col, int row, const T* src, T* dst, int radius) {
    AxisPassTile(*src, *dst, col, row, radius, false, kShrinkRule);
}
template <MaskTile T> void ShrinkX_Tile2(int col, int row, const T* src, T* dst, int radius) {
    AxisPassTile(*src, *dst, col, row, radius, true, kShrinkHoldBorderRule);
}
template <MaskTile T> void ShrinkY_Tile2(int col, int row, const T* src, T* dst, int radius) {
    AxisPassTile(*src, *dst, col, row, radius, false, kShrinkHoldBorderRule);
}

// With outside pixels read as 0, a row of just three full pixels at radius 1 keeps only the middle
// one; ShrinkX2 keeps all three.
template <MaskTile T> bool ShrinkX(const T* src, T* dst, int radius, TProgressCallback callback) {
    return ShrinkPass<T, CShrinkThread<T>>(src, dst, radius, true, kShrinkRule, callback);
}
template <MaskTile T> bool ShrinkY(const T* src, T* dst, int radius, TProgressCallback callback) {
    return ShrinkPass<T, CShrinkThread<T>>(src, dst, radius, false, kShrinkRule, callback);
}
template <MaskTile T> bool ShrinkX2(const T* src, T* dst, int radius, TProgressCallback callback) {
    return ShrinkPass<T, CShrinkThread2<T>>(src, dst, radius, true, kShrinkHoldBorderRule, callback);
}
template <MaskTile T> bool ShrinkY2(const T* src, T* dst, int radius, TProgressCallback callback) {
    return ShrinkPass<T, CShrinkThread2<T>>(src, dst, radius, false, kShrinkHoldBorderRule, callback);
}

template <MaskTile T> bool _ShrinkRound(T* img, int radius, int mode, TProgressCallback callback) {
    if (!DiscDistanceServes(radius)) return _ShrinkRoundSampled(img, radius, mode, callback);
    T shrunk; // built aside, so img changes only when the whole result is there
    if (!DiscChordsServeFirst(radius) && IsTwoLevelMask(*img)) {
        // The distance passes take the border hold as a kind of their own, so no square is built
        // on this route. A mode other than 2 counts as 1.
        const auto kind = mode == 2 ? TDiscMorphology::ShrinkHoldSquare : TDiscMorphology::Shrink;
        return DiscByDistance(*img, shrunk, radius, kind, callback) && img->SwapCells(shrunk);
    }
    // Holding the border, a pixel whose square neighbourhood is full inside the image stays
    // full: the square shrink that holds the border says where.
    const uint64_t failures = NImageMallocFailures();
    T square, temp;
    // For other modes the whole bracket is skipped: square stays unused and the chord pass gets a
    // null pointer in its place.
    if (mode == 2 && (!square.Copy(*img) || !ShrinkX2(&square, &temp, radius, callback) ||
                      !ShrinkY2(&temp, &square, radius, callback)))
        return false;
    // The failure count is compared after the chord pass, so it covers the square passes as well,
    // and the swap runs only when everything before it held.
    return DiscByChords(*img, shrunk, radius, false, mode == 2 ? &square : nullptr, callback) &&
           NImageMallocFailures() == failures && img->SwapCells(shrunk);
}

template <MaskTile T> bool _ShrinkRoundSampled(T* img, int radius, int mode, TProgressCallback callback) {
    // The passes below pass over a tile they cannot allocate: the result is whole only when no
    // pixel allocation failed meanwhile.
    const uint64_t failures = NImageMallocFailures();
    // The square shrink settles every pixel it leaves full: the disc lies inside the square.
    T square, disc;
    {
        T temp;
        if (!square.Copy(*img)) return false;
        const bool holdBorder = mode == 2;
        const bool ok =
            holdBorder
                ? ShrinkX2(&square, &temp, radius, callback) && ShrinkY2(&temp, &square, radius, callback)
                : ShrinkX(&square, &temp, radius, callback) && ShrinkY(&temp, &square, radius, callback);
        if (!ok) return false;
    }
    // Pixels the sampler passes over keep their source value, which is already right: an empty
    // pixel cannot go lower, and one whose square shrink is full was full itself. In mode 2 this
    // is also what keeps held border pixels full although the disc reads 0 outside the image.
    if (!disc.Copy(*img)) return false;
    const int full = MaskFull<T>;
    auto flat = [](const T& m, int col, int row, int v) {
        return !m.Tile(col, row) && m.Flat(col, row).v == v;
    };
    // The first test drops whole flat cells, the second single pixels. In an 8-bit mask a pixel of
    // 200 with square value 90 is sampled; one of 0, or one whose square value is 255, is not.
    const bool done = RunDiscPass(
        *img, radius, false, callback,
        [&](int col, int row) { return flat(*img, col, row, 0) || flat(square, col, row, full); },
        [&](int x, int y) { return MaskValue(*img, x, y) != 0 && MaskValue(square, x, y) != full; },
        [&](int x, int y, int v) {
            if (v < MaskValue(disc, x, y)) disc.PixelSet(x, y, MaskPixel<T>(v));
        });
    if (!done) return false;
    return NImageMallocFailures() == failures && img->SwapCells(disc);
}

// A new template declared in the header needs a line here as well, or callers in other source
// files will not link.
#define KILN_SHRINK_MEMBERS(T)                                                                               \
    template class CShrinkThread<T>;                                                                         \
    template class CShrinkThread2<T>;                                                                        \
    template bool ShrinkX(const T*, T*, int, TProgressCallback);                                             \
    template bool ShrinkY(const T*, T*, int, TProgressCallback);                                             \
    template bool ShrinkX2(const T*, T*, int, TProgressCallback);                                            \
    template bool ShrinkY2(const T*, T*, int, TProgressCallback);                                            \
    template void ShrinkX_Tile(int, int, const T*, T*, int);                                                 \
    template void ShrinkY_Tile(int, int, const T*, T*, int);                                                 \
    template void ShrinkX_Tile2(int, int, const T*, T*, int);                                                \
    template void ShrinkY_Tile2(int, int, const T*, T*, int);                                                \
    template bool _ShrinkRound(T*, int, int, TProgressCallback);                                             \
    template bool _ShrinkRoundSampled(T*, int, int, TProgressCallback);

KILN_SHRINK_MEMBERS(CImageTile8)
KILN_SHRINK_MEMBERS(CImageTile1)

} // namespace kiln
