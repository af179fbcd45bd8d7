#pragma once
// Disc grow and shrink of two-level masks (1-bit masks, and 8-bit ones that hold only 0 and
// 255: selections without soft edges), by distance instead of by sampling: a column pass finds,
// for every pixel, how far down or up its column the nearest pixel of the deciding kind lies
// (full pixels for a grow, empty ones for a shrink), and a row pass then asks whether any
// column's nearest such pixel lies within the disc, by the disc's own row half-widths (the chord
// of each height). Both passes are linear, so the cost does not depend on the radius, and both
// run in parallel (tile columns, then tile rows). The column pass keeps only the distances at
// the tile rows' edges and each tile row works out its own rows' distances from there, so the
// memory held is two rows of distances per tile row and a tile row of them per worker, not a
// distance per pixel. The pixels equal those of the disc sampler exactly. Tile rows of a 1-bit
// mask are read spread to bytes and the result is packed back.
#include "core/base/progress.h"
#include "core/geometry/mask_tile.h"

namespace kiln {

enum class TDiscMorphology {
    Grow,             // the largest value over the disc; pixels outside the image take no part
    Shrink,           // the smallest value over the disc; pixels outside the image read 0
    ShrinkHoldSquare, // as Shrink, but a pixel whose square neighbourhood is full inside the
                      // image (the border held) stays full
};

// Whether every pixel is empty or full: always so for a 1-bit mask.
template <MaskTile T> bool IsTwoLevelMask(const T& mask);

// Whether the distance passes serve this radius (their distances are stored in 16 bits).
bool DiscDistanceServes(int radius);

// out becomes the disc grow or shrink of src (a two-level mask). False when memory runs out or
// the callback asks to stop; out is then unspecified and src untouched either way.
template <MaskTile T>
bool DiscByDistance(const T& src, T& out, int radius, TDiscMorphology kind, TProgressCallback callback);

} // namespace kiln
