/*
 * Matches the corners against both possible edge orders by exact equality, then turns the first
 * corner and its two signed extents into an origin and a non-negative size.
 */
#include "core/geometry/is_rect.h"

namespace kiln {

bool IsRect(const std::vector<CVector2<double>>& points, double* x, double* y, double* w, double* h) {
    if (points.size() != 4) return false;
    const CVector2<double>&p0 = points[0], &p1 = points[1], &p2 = points[2], &p3 = points[3];
    const bool horizontalFirst = p0.y == p1.y && p2.y == p3.y && p1.x == p2.x && p0.x == p3.x;
    const bool verticalFirst = p0.x == p1.x && p2.x == p3.x && p1.y == p2.y && p0.y == p3.y;
    if (!horizontalFirst && !verticalFirst) return false;
    double rx = p0.x, ry = p0.y;
    double rw = verticalFirst ? p3.x - p0.x : p1.x - p0.x;
    double rh = verticalFirst ? p1.y - p0.y : p3.y - p0.y;
    // A p0.x of 10 with rw -6 becomes x 4 and w 6.
    if (rw < 0) {
        rx += rw;
        rw = -rw;
    }
    if (rh < 0) {
        ry += rh;
        rh = -rh;
    }
    *x = rx;
    *y = ry;
    *w = rw;
    *h = rh;
    return true;
}

} // namespace kiln
