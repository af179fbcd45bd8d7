#pragma once
// Disc grow and shrink of masks of any values (soft-edged selections; 1-bit masks at small
// radii) by the disc's chords. The disc is the union of its rows, the row at height d a chord
// of half-width a(d) about the centre column, a(d) shrinking as d grows. Taking the extreme of
// the two source rows at height d and folding the heights in from the centre outwards, each
// fold preceded by widening the running result by a(d - 1) - a(d) pixels along the row (a
// running extreme of three neighbours), gives every pixel the extreme over exactly the disc's
// pixels: the widenings add up to a(d) for the rows taken at height d. A row costs r whole-row
// extremes of two rows and r widenings, all plain byte loops the compiler vectorises; tile rows
// run in parallel. Rows of a 1-bit mask are read spread to bytes and the result is packed back.
#include "core/base/progress.h"
#include "core/geometry/mask_tile.h"

#include <type_traits>

namespace kiln {

// Whether the chord passes take a two-level mask too: at small radii their few whole-row
// passes cost less than the distance passes, whose cost does not shrink with the radius.
inline bool DiscChordsServeFirst(int radius) {
    return radius >= 0 && radius <= 12;
}

// out becomes, at every pixel of src, the largest (maximum) or smallest value over the disc of
// the radius (the rows of CCircleMisc::GetCircleEdge), pixels outside the image reading 0.
// hold, when given (a shrink holding the border), keeps full every pixel where hold is full.
// False when memory runs out or the callback asks to stop; out is then unspecified and src
// untouched either way.
template <MaskTile T>
bool DiscByChords(const T& src, T& out, int radius, bool maximum, const std::type_identity_t<T>* hold,
                  TProgressCallback callback);

} // namespace kiln
