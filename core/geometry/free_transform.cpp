/*
 * Divides a textured quadrilateral into mesh points in two ways. The first class blends the four
 * corners bilinearly for a single grid point. The second accepts only a convex outline and halves
 * its cells level by level, placing destination points by crossing diagonals and vanishing lines,
 * so spacing follows perspective, while source points are plain midpoints. Each level starts from
 * points the previous one wrote, so the order must be coarse to fine.
 */
#include "core/geometry/free_transform.h"

#include "core/base/numeric.h"

#include <cmath>
#include <new>
#include <numbers>

namespace kiln {

// The corners run round the outline: P[0] and P[1] bound the row at t = 0, P[3] and P[2] the row
// at t = 1. With n = 4, column 1 of row 0 is 0.75 of P[0] plus 0.25 of P[1]. A zero n would divide
// by zero.
void CFreeTextureTransform::SubDivMesh(const CTexMapVertex* corners, int column, int row, double* x,
                                       double* y, double* u, double* v) const {
    const double s = double(column) / n, t = double(row) / n;
    const TTexMapVertex* P = corners->vertices;
    auto blend = [&](double TTexMapVertex::*f) {
        return (P[0].*f * (1 - s) + P[1].*f * s) * (1 - t) + (P[3].*f * (1 - s) + P[2].*f * s) * t;
    };
    *x = blend(&TTexMapVertex::x);
    *y = blend(&TTexMapVertex::y);
    *u = blend(&TTexMapVertex::u);
    *v = blend(&TTexMapVertex::v);
}

namespace {

// The direction of a line from its second end to its first, in [0, 2 pi).
double Direction(const CLine& l) {
    double a = Atan3(l.y1 - l.y2, l.x1 - l.x2);
    if (a < 0) a += 2 * std::numbers::pi;
    // Adding 2 pi to a tiny negative angle can round to exactly 2 pi, which must wrap to 0 to stay
    // in range.
    if (a >= 2 * std::numbers::pi) a -= 2 * std::numbers::pi;
    return a;
}

// The point where two opposite sides meet; for sides parallel within 0.05 degrees, a point in
// their common direction seen from the centre.
bool VanishingPoint(const CLine& a, const CLine& b, const CVector2<double>& centre, CVector2<double>& out) {
    if (std::fabs(Deg(Direction(a) - Direction(b))) < 0.05) {
        // Only the line through the centre and this point matters, so any distance will do. For
        // two upright sides from y = 0 to y = 10 and centre (5, 5), the point is (5, -15).
        out =
            centre + CVector2<double>(a.x1 - a.x2, a.y1 - a.y2) + CVector2<double>(b.x1 - b.x2, b.y1 - b.y2);
        return true;
    }
    return a.GetCrossPointNew(b, out);
}

} // namespace

// Makes a line within 0.05 degrees of vertical exactly vertical, so that a tiny x difference does
// not reach the crossing computations.
void CFreeTextureTransform2::AvoidCollapse(CLine& a, CLine& b) {
    for (CLine* l : {&a, &b}) {
        const double d = Deg(Direction(*l));
        if (std::fabs(d - 90) < 0.05 || std::fabs(d - 270) < 0.05) l->x1 = l->x2;
    }
}

// Finds the five points that split a quadrilateral into four as perspective would. The diagonals
// cross at the centre; the line from there to the meeting point of the left and right sides cuts
// the top and bottom, and the meeting point of top and bottom gives the left and right cuts
// likewise. On false some outputs may already be written.
bool CFreeTextureTransform2::SubDivMesh(const CVector2<double>* topLeft, const CVector2<double>* topRight,
                                        const CVector2<double>* bottomLeft,
                                        const CVector2<double>* bottomRight, CVector2<double>* centre,
                                        CVector2<double>* top, CVector2<double>* bottom,
                                        CVector2<double>* left, CVector2<double>* right) {
    CLine d1(*topLeft, *bottomRight), d2(*topRight, *bottomLeft);
    AvoidCollapse(d1, d2);
    if (!d1.GetCrossPointNew(d2, *centre)) return false;

    CLine leftSide(*topLeft, *bottomLeft), rightSide(*topRight, *bottomRight);
    AvoidCollapse(leftSide, rightSide);
    CVector2<double> vanishing;
    if (!VanishingPoint(leftSide, rightSide, *centre, vanishing)) return false;
    CLine topSide(*topLeft, *topRight), bottomSide(*bottomLeft, *bottomRight);
    AvoidCollapse(topSide, bottomSide);
    const CLine toFirst(*centre, vanishing);
    if (!toFirst.GetCrossPointNew(topSide, *top) || !toFirst.GetCrossPointNew(bottomSide, *bottom))
        return false;

    if (!VanishingPoint(topSide, bottomSide, *centre, vanishing)) return false;
    const CLine toSecond(*centre, vanishing);
    return toSecond.GetCrossPointNew(leftSide, *left) && toSecond.GetCrossPointNew(rightSide, *right);
}

// Splits the cell reaching half steps each way from (column, row). Its four corners must already
// be filled in both grids. Neighbouring cells both write the midpoint of their shared edge, and
// the later write stays.
bool CFreeTextureTransform2::Interpolate(CVector2<double>* dstGrid, CVector2<double>* srcGrid, int stride,
                                         int column, int row, int half) {
    auto at = [stride](CVector2<double>* grid, int r, int c) { return grid + size_t(r) * stride + c; };
    const int top = row - half, bottom = row + half, left = column - half, right = column + half;
    // The source centre takes x from the top corners and y from the left ones, which is the middle
    // when the source corners form an upright rectangle.
    const CVector2<double> tl = *at(srcGrid, top, left), tr = *at(srcGrid, top, right),
                           bl = *at(srcGrid, bottom, left), br = *at(srcGrid, bottom, right);
    *at(srcGrid, top, column) = (tl + tr) * 0.5;
    *at(srcGrid, bottom, column) = (bl + br) * 0.5;
    *at(srcGrid, row, left) = (tl + bl) * 0.5;
    *at(srcGrid, row, right) = (tr + br) * 0.5;
    *at(srcGrid, row, column) = CVector2<double>((tl.x + tr.x) * 0.5, (tl.y + bl.y) * 0.5);
    return SubDivMesh(at(dstGrid, top, left), at(dstGrid, top, right), at(dstGrid, bottom, left),
                      at(dstGrid, bottom, right), at(dstGrid, row, column), at(dstGrid, top, column),
                      at(dstGrid, bottom, column), at(dstGrid, row, left), at(dstGrid, row, right));
}

bool CFreeTextureTransform2::IsConvex(const CTexMapVertex* corners) {
    if (corners->count != 4) return false;
    const TTexMapVertex* P = corners->vertices;
    bool negative = false, positive = false;
    for (int i = 0; i < 4; ++i) {
        const TTexMapVertex &a = P[i], &b = P[(i + 1) % 4], &c = P[(i + 2) % 4];
        // The sign tells which way the outline turns at b. Mixed signs mean a dent or a crossed
        // outline, and either winding passes. A zero from three points in line is tolerated, but
        // four zeros, a shape without area, give false.
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (cross < 0) negative = true;
        if (cross > 0) positive = true;
        if (negative && positive) return false;
    }
    return negative || positive;
}

bool CFreeTextureTransform2::Subdivide(const CTexMapVertex* corners, std::vector<CVector2<double>>& dstGrid,
                                       std::vector<CVector2<double>>& srcGrid) const {
    if (depth > kMaxDepth || !IsConvex(corners)) return false;
    // Depth 2 gives 4 cells a side and 5 x 5 points. A negative depth counts as 0 and yields just
    // the corners. The limit is checked first because it bounds the shift and the grid size.
    const int levels = std::max(depth, 0), cells = 1 << levels, stride = cells + 1;
    // Work happens in local grids that are swapped out at the end, so a failure leaves the
    // caller's grids untouched.
    std::vector<CVector2<double>> dst, src;
    try {
        dst.resize(size_t(stride) * stride);
        src.resize(size_t(stride) * stride);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const int corner[4] = {0, cells, stride * stride - 1, cells * stride}; // TL, TR, BR, BL
    for (int i = 0; i < 4; ++i) {
        const TTexMapVertex& p = corners->vertices[i];
        dst[corner[i]] = {p.x, p.y};
        src[corner[i]] = {p.u, p.v};
    }
    // Level k splits 2^k by 2^k cells. With 4 cells a side, level 0 has half = 2 and one centre at
    // (2, 2); level 1 has half = 1 and centres at 1 and 3 on each axis.
    for (int k = 0, half = cells / 2; k < levels; ++k, half /= 2)
        for (int t = 0; t < (1 << k); ++t)
            for (int i = 0; i < (1 << k); ++i)
                if (!Interpolate(dst.data(), src.data(), stride, half + 2 * half * i, half + 2 * half * t,
                                 half))
                    return false;
    dstGrid.swap(dst);
    srcGrid.swap(src);
    return true;
}

} // namespace kiln
