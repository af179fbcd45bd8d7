/*
 * Works out discs one row at a time from the half width sqrt(r^2 - i^2) of row i. IsInsideCircle
 * answers for a single pixel, while the two edge builders append a left and a right point per row.
 * A negative radius contains no pixel and adds no points.
 */
#include "core/geometry/circle_misc.h"

#include "core/geometry/build_guard.h"

#include <algorithm>

#include <cmath>
#include <cstdint>

namespace kiln {

namespace {

// r^2 - i^2 in 64 bits, so that large radii cannot overflow.
int64_t RowSquare(int r, int i) {
    return int64_t{r} * r - int64_t{i} * i;
}

} // namespace

bool CCircleMisc::IsInsideCircle(int cx, int cy, int r, int x, int y) {
    const int64_t dy = int64_t{y} - cy;
    // Bounding dy by r first keeps its square within 64 bits.
    if (dy < -int64_t{r} || dy > r) return false;
    const int64_t h2 = int64_t{r} * r - dy * dy;
    if (h2 <= 0) return false;
    const auto h = static_cast<int64_t>(std::sqrt(static_cast<double>(h2)));
    return int64_t{cx} - h <= x && x <= int64_t{cx} + h;
}

void CCircleMisc::GetCircleEdge(std::vector<IPOINT>& out, int r) {
    // Running out of memory also drops the points out held before the call.
    BuildGuarded(
        [&] {
            out.reserve(out.size() + 4 * size_t(std::max(r, 0)) + 2); // an absurd radius fails here, at once
            for (int i = -r; i <= r; ++i) {
                const int64_t d = RowSquare(r, i);
                // The end rows get a = 0, so they span one column here, though IsInsideCircle
                // finds no pixel there.
                const int a = d > 0 ? static_cast<int>(std::sqrt(static_cast<double>(d))) : 0;
                out.push_back({-a, i});
                out.push_back({a, i});
            }
        },
        [&] { out.clear(); });
}

void CCircleMisc::GetCircleEdgeAA(std::vector<CVector2<double>>& out, int r) {
    BuildGuarded(
        [&] {
            for (int i = -r; i <= r; ++i) {
                const int64_t d = RowSquare(r, i);
                const double s = d > 0 ? std::sqrt(static_cast<double>(d)) : 0;
                out.emplace_back(-s, i);
                out.emplace_back(s, i);
            }
        },
        [&] { out.clear(); });
}

} // namespace kiln
