#pragma once
// A segment, or the infinite line through it, with the crossing, perpendicular-foot and
// extent tests that outline builders, panel division, 3D lines and transforms rest on.
// A line is horizontal when its two y are exactly equal and vertical when its two x are; a
// segment whose ends coincide is both.
#include "core/geometry/vector2.h"

namespace kiln {

struct CLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;

    CLine() = default;
    CLine(const CVector2<double>& a, const CVector2<double>& b) : x1(a.x), y1(a.y), x2(b.x), y2(b.y) {}
    CLine(double x1_, double y1_, double x2_, double y2_) : x1(x1_), y1(y1_), x2(x2_), y2(y2_) {}
    void Set(const CVector2<double>& a, const CVector2<double>& b) { *this = CLine(a, b); }
    void Set(double x1_, double y1_, double x2_, double y2_) { *this = CLine(x1_, y1_, x2_, y2_); }

    bool IsHorizontal() const { return y1 == y2; }
    bool IsVertical() const { return x1 == x2; }

    // The crossing of the two infinite lines; false, with out untouched, when they are parallel.
    bool GetCrossPoint(const CLine& other, CVector2<double>& out) const;
    // The same answers as GetCrossPoint, under the name the texture-mapping transforms call.
    bool GetCrossPointNew(const CLine& other, CVector2<double>& out) const {
        return GetCrossPoint(other, out);
    }
    // Perpendicular distance from p to the infinite line, and the foot of the perpendicular.
    void ToVirticalPoint(const CVector2<double>& p, double& distance, double& footX, double& footY) const;
    // True when p lies in the strip between the perpendiculars through the two ends (inclusive).
    bool InRange(const CVector2<double>& p) const;
    // For p inside the circle on the segment as diameter, the squared distance to the first
    // end over the squared length (t squared for a point at fraction t); outside it, 0 near the
    // first end and 1 near the second. 0 for a zero-length segment.
    double ToThePointRate(const CVector2<double>& p) const;
};

} // namespace kiln
