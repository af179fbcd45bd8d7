#pragma once
// The rules every dab kind shares: how far a dab must lie from the last one that drew before
// the kind draws again, the box a circular dab adds to the dirty rectangle, and which level of
// a tip image's halvings a bitmap tip is drawn from.
#include "core/base/nrect.h"
#include "core/brush/brush_type.h"

namespace kiln {

class CBrushInfo;

// The least interval (distance over radius) at which a kind draws its next dab; 0 for the dot
// kinds, which draw at every call. The bitmap kinds take it from their spacing parameter.
double DabThreshold(TBrushType type, const CBrushInfo& brush);
// The box of a circular dab: (x - r - 2, y - r - 2) with side 2r + 4, truncated toward zero.
NRECT CircleDabBox(double x, double y, double r);
// The halving of a tip to draw at scale f from: the smallest level i (0..7) with
// f > 0.5^(i + 1), or 7; *scale receives f x 2^i, the scale to draw that level at.
int TipLevel(double f, double* scale);

} // namespace kiln
