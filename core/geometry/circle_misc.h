#pragma once
// Integer disc shapes: whether a pixel lies in a disc, and the left and right edge of a disc
// row by row, as the disc-shaped grow and shrink of masks and the lens blur take them.
#include "core/base/ipoint.h"
#include "core/geometry/vector2.h"

#include <vector>

namespace kiln {

class CCircleMisc {
public:
    // True when (x, y) lies in the disc of radius r about (cx, cy): on row dy the pixels within
    // trunc(sqrt(r^2 - dy^2)) of cx. The top and bottom rows (dy = +-r) hold no pixel.
    static bool IsInsideCircle(int cx, int cy, int r, int x, int y);
    // Appends, for every row i from -r to r, the points (-a, i) and (a, i) with
    // a = trunc(sqrt(r^2 - i^2)). The list is not cleared first.
    static void GetCircleEdge(std::vector<IPOINT>& out, int r);
    // The same rows with the exact square root.
    static void GetCircleEdgeAA(std::vector<CVector2<double>>& out, int r);
};

} // namespace kiln
