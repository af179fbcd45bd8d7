/*
 * Works crossings, perpendicular feet and extent tests out of the two stored end points.
 * Axis-parallel lines are branched off before the general formulas, because slopes divide by the
 * run and the foot formula divides by the slope. The range tests use dot products and squared
 * lengths instead.
 */
#include "core/geometry/line.h"

#include <cmath>

namespace kiln {

bool CLine::GetCrossPoint(const CLine& other, CVector2<double>& out) const {
    // Slopes are only taken of lines that are neither horizontal nor vertical.
    const auto slope = [](const CLine& l) { return (l.y2 - l.y1) / (l.x2 - l.x1); };
    if (IsHorizontal()) {
        if (other.IsVertical()) {
            out.Set(other.x1, y1);
            return true;
        }
        if (other.IsHorizontal()) return false;
        out.Set((y1 - other.y1) / slope(other) + other.x1, y1);
        return true;
    }
    if (IsVertical()) {
        if (other.IsHorizontal()) {
            out.Set(x1, other.y1);
            return true;
        }
        if (other.IsVertical()) return false;
        out.Set(x1, (x1 - other.x1) * slope(other) + other.y1);
        return true;
    }
    const double s1 = slope(*this);
    if (other.IsHorizontal()) {
        out.Set((other.y1 - y1) / s1 + x1, other.y1);
        return true;
    }
    if (other.IsVertical()) {
        out.Set(other.x1, (other.x1 - x1) * s1 + y1);
        return true;
    }
    const double s2 = slope(other);
    // Exact comparison, so slopes that differ only by rounding still give a crossing, possibly a
    // very distant one.
    if (s1 == s2) return false;
    const double b1 = y1 - x1 * s1;
    const double x = ((other.y1 - other.x1 * s2) - b1) / (s1 - s2);
    out.Set(x, b1 + s1 * x);
    return true;
}

void CLine::ToVirticalPoint(const CVector2<double>& p, double& distance, double& footX, double& footY) const {
    if (x1 == x2 && y1 == y2) {
        distance = 0;
        footX = x1;
        footY = y1;
    } else if (IsVertical()) {
        distance = std::fabs(x1 - p.x);
        footX = x1;
        footY = p.y;
    } else if (IsHorizontal()) {
        distance = std::fabs(y1 - p.y);
        footX = p.x;
        footY = y1;
    } else {
        const double g = (y2 - y1) / (x2 - x1);
        const double c = y1 - x1 * g;
        // Meets the line with the perpendicular y = p.y - (x - p.x) / g: for (0, 0)-(2, 2) and p
        // (2, 0) the foot is (1, 1).
        const double fx = (p.y + p.x / g - c) / (g + 1 / g);
        const double fy = g * fx + c;
        const double d2 = (p.x - fx) * (p.x - fx) + (p.y - fy) * (p.y - fy);
        distance = d2 > 0 ? std::sqrt(d2) : 0;
        footX = fx;
        footY = fy;
    }
}

bool CLine::InRange(const CVector2<double>& p) const {
    const CVector2<double> a(x1, y1), b(x2, y2);
    const CVector2<double> u = (p - a).Normalized(), d = (b - a).Normalized();
    const CVector2<double> v = (p - b).Normalized(), e = (a - b).Normalized();
    // Only the signs count: for (0, 0)-(4, 0) and p (5, 3), v.Dot(e) is negative, so p is out of
    // range.
    return u.Dot(d) >= 0 && v.Dot(e) >= 0;
}

double CLine::ToThePointRate(const CVector2<double>& p) const {
    const CVector2<double> a(x1, y1), b(x2, y2);
    const double l2 = (b - a).LengthSquared();
    if (l2 == 0) return 0;
    const double d1 = (p - a).LengthSquared();
    const double d2 = (p - b).LengthSquared();
    // The angle at p is acute here. With ends (0, 0) and (10, 0), p (3, 9) has 90 + 130 > 100 and
    // gives 0; equal distances give 1.
    if (d1 + d2 > l2) return d2 > d1 ? 0.0 : 1.0;
    return d1 / l2;
}

} // namespace kiln
