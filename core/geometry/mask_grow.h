#pragma once
// Grow (dilation) of masks: every pixel takes the largest value within a radius, over a square
// (ExtendX then ExtendY), a plus-shaped cross (ExtendXY) or a disc (ExtendRound). Pixels
// outside the image take no part. The axis passes run one work item per destination tile on the
// parallel runner, the disc passes one per tile column or tile row; the sampled disc grow runs
// on the calling thread, reports progress every 10 rows and can be cancelled there.
#include "core/base/progress.h"
#include "core/geometry/mask_tile.h"

namespace kiln {

// The worker of the grow passes: one destination tile per item.
template <MaskTile T> class CExtendThread {
public:
    using Param = TMaskPassItem<T>;
    static void Func(void* param);
};

// dst becomes the grow of src along rows (X) or columns (Y); src is unchanged and must be
// another image. False only when dst or the work lists cannot be allocated.
template <MaskTile T> bool ExtendX(const T* src, T* dst, int radius, TProgressCallback callback);
template <MaskTile T> bool ExtendY(const T* src, T* dst, int radius, TProgressCallback callback);
// The work of one item: destination tile (col, row) from the source pixels within reach.
template <MaskTile T> void ExtendX_Tile(int col, int row, const T* src, T* dst, int radius);
template <MaskTile T> void ExtendY_Tile(int col, int row, const T* src, T* dst, int radius);

// Replaces img by its cross grow.
template <MaskTile T> bool ExtendXY(T* img, int radius, TProgressCallback callback);
// Replaces img by its disc grow. False when the callback asked to stop (or memory ran out),
// and then img is exactly as it was. A two-level mask (a 1-bit mask, or an 8-bit one of only 0
// and 255) goes through the distance passes (mask_disc_distance.h) at radii above 12, any other
// mask through the chord passes (mask_disc_chords.h); a radius too large for the distance
// passes' 16-bit distances falls back to ExtendRoundSampled.
template <MaskTile T> bool ExtendRound(T* img, int radius, TProgressCallback callback);
// The disc grow by the running-extreme sampler, for masks of any values, at the pixels where
// the square and the cross grow differ; the same contract as ExtendRound.
template <MaskTile T> bool ExtendRoundSampled(T* img, int radius, TProgressCallback callback);

// Square and disc grow of a plain 8-bit image in place, without progress.
void Extend(CImage8* img, int radius);
void ExtendRound(CImage8* img, int radius);

} // namespace kiln
