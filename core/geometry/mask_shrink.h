#pragma once
// Shrink (erosion) of masks: every pixel takes the smallest value within a radius, over a
// square (an X pass, then a Y pass) or a disc (_ShrinkRound). ShrinkX and ShrinkY count every
// pixel outside the image as 0, so a mask also shrinks away from the image border; ShrinkX2 and
// ShrinkY2 count it as full, so the border holds. The axis passes run one work item per
// destination tile on the parallel runner, the disc passes one per tile column or tile row; the
// sampled disc shrink runs on the calling thread, reports progress every 10 rows and can be
// cancelled there.
#include "core/base/progress.h"
#include "core/geometry/mask_tile.h"

namespace kiln {

// The workers of the two forms of shrink passes: one destination tile per item.
template <MaskTile T> class CShrinkThread {
public:
    using Param = TMaskPassItem<T>;
    static void Func(void* param);
};

template <MaskTile T> class CShrinkThread2 {
public:
    using Param = typename CShrinkThread<T>::Param;
    static void Func(void* param);
};

// dst becomes the shrink of src along rows (X) or columns (Y); src is unchanged and must be
// another image. False only when dst or the work lists cannot be allocated.
template <MaskTile T> bool ShrinkX(const T* src, T* dst, int radius, TProgressCallback callback);
template <MaskTile T> bool ShrinkY(const T* src, T* dst, int radius, TProgressCallback callback);
template <MaskTile T> bool ShrinkX2(const T* src, T* dst, int radius, TProgressCallback callback);
template <MaskTile T> bool ShrinkY2(const T* src, T* dst, int radius, TProgressCallback callback);
// The work of one item: destination tile (col, row) from the source pixels within reach.
template <MaskTile T> void ShrinkX_Tile(int col, int row, const T* src, T* dst, int radius);
template <MaskTile T> void ShrinkY_Tile(int col, int row, const T* src, T* dst, int radius);
template <MaskTile T> void ShrinkX_Tile2(int col, int row, const T* src, T* dst, int radius);
template <MaskTile T> void ShrinkY_Tile2(int col, int row, const T* src, T* dst, int radius);

// Replaces img by its disc shrink, with the square pre-pass of the first form (mode 1) or of
// the second (mode 2); the disc itself reads pixels outside the image as 0 in both modes.
// False when the callback asked to stop (or memory ran out), and then img is exactly as it was.
// A two-level mask (a 1-bit mask, or an 8-bit one of only 0 and 255) goes through the distance
// passes (mask_disc_distance.h) at radii above 12, any other mask through the chord passes
// (mask_disc_chords.h); a radius too large for the distance passes' 16-bit distances falls back
// to _ShrinkRoundSampled. img changes only when the whole result is there.
template <MaskTile T> bool _ShrinkRound(T* img, int radius, int mode, TProgressCallback callback);
// The disc shrink by the running-extreme sampler, for masks of any values.
template <MaskTile T> bool _ShrinkRoundSampled(T* img, int radius, int mode, TProgressCallback callback);

} // namespace kiln
