/*
 * Keeps the edges of a scanline fill as pairs of vertex pointers and finds where they cross a
 * sample line. Slopes and directions are derived in a separate pass, so CalcSideInfo has to run
 * after the last Add or AddInside and before FindIntersection or either Get.
 */
#include "core/geometry/poly_sides.h"

#include <cmath>
#include <new>

namespace kiln {

bool CPolySides::Add(const CVector2<double>* a, const CVector2<double>* b) {
    try {
        sides.push_back(TPolySide{a, b});
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void CPolySides::CalcSideInfo() {
    for (TPolySide& s : sides) {
        const double dx = s.end->x - s.start->x, dy = s.end->y - s.start->y;
        s.slope = dy != 0 ? dx / dy : 0.0;
        s.mostlyHorizontal = std::fabs(dx) > std::fabs(dy);
        s.downward = s.end->y > s.start->y;
    }
}

bool CPolySides::AddInside(CPolySides& dst, double y, double h) const {
    for (const TPolySide& s : sides) {
        const double a = s.start->y, b = s.end->y;
        // Testing both directions also catches an edge that spans the whole band: from 0 to 100
        // with y = 16 and h = 16, b >= 16 and a <= 32 hold.
        if (((a >= y && b <= y + h) || (b >= y && a <= y + h)) && !dst.Add(s.start, s.end)) return false;
    }
    return true;
}

void CPolySides::Get(const CVector2<double>** a, const CVector2<double>** b, double* slope, int i) const {
    *a = sides[i].start, *b = sides[i].end, *slope = sides[i].slope;
}

void CPolySides::Get(const CVector2<double>** a, const CVector2<double>** b, bool* downward, int i) const {
    *a = sides[i].start, *b = sides[i].end, *downward = sides[i].downward;
}

bool CPolySides::FindIntersection(int i, double y, double* x) const {
    const TPolySide& s = sides[i];
    if (s.start->y == s.end->y) return false;
    y += kNudge;
    if (!((s.start->y >= y && y >= s.end->y) || (y >= s.start->y && s.end->y >= y))) return false;
    // Measuring from the upper end gives an edge and its reverse exactly the same x.
    const CVector2<double>* upper = s.start->y > s.end->y ? s.end : s.start;
    *x = upper->x + (y - upper->y) * s.slope;
    return true;
}

} // namespace kiln
