/*
 * Rejects segments wholly beyond one edge, then cuts the rest with one routine serving both axes,
 * x and y trading places for steep lines.
 */
#include "core/image/clip_line.h"

#include <cmath>
#include <utility>

namespace kiln {

namespace {

// Clips along the axis a (the major one), moving b by the slope. lo and hi are the edges.
void ClipMajor(double& a1, double& b1, double& a2, double& b2, double lo, double hi, bool* swapped) {
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
        *swapped = true;
    }
    // Along the major axis the ends coincide only for a single point, so 0 avoids 0/0.
    const double slope = a2 == a1 ? 0.0 : (b2 - b1) / (a2 - a1);
    if (a1 < lo) {
        // With lo = 0, (-10, 0) to (10, 10) has slope 0.5, so b1 becomes 5.
        b1 += (lo - a1) * slope;
        a1 = lo;
    }
    if (a2 > hi) {
        b2 -= (a2 - hi) * slope;
        a2 = hi;
    }
}

} // namespace

bool ClipLine(double& x1, double& y1, double& x2, double& y2, const NRECT* rect, bool* swapped,
              bool* xMajor) {
    *swapped = false;
    *xMajor = true;
    const double left = rect->x, top = rect->y;
    const double right = double(rect->Right()), bottom = double(rect->Bottom());
    // Past this test the major range meets the rectangle's, so the cuts cannot reverse the ends.
    if ((x1 < left && x2 < left) || (y1 < top && y2 < top) || (x1 > right && x2 > right) ||
        (y1 > bottom && y2 > bottom))
        return false;
    if (std::fabs(x1 - x2) > std::fabs(y1 - y2)) {
        ClipMajor(x1, y1, x2, y2, left, right, swapped);
    } else {
        *xMajor = false;
        ClipMajor(y1, x1, y2, x2, top, bottom, swapped);
    }
    return true;
}

} // namespace kiln
