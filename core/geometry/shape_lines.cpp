// The thick-line builders of CShape and the band of CShape2: segments with end styles, thick
// polylines and the offset contours of closed polygons.
#include "core/geometry/build_guard.h"
#include "core/geometry/line.h"
#include "core/geometry/point_list.h"
#include "core/geometry/shape.h"

#include <cmath>
#include <numbers>

namespace kiln {

namespace {

using V = CVector2<double>;

// The unit normal of v (v normalised when it is not zero, then turned a quarter turn).
V UnitNormal(const V& v) {
    return v.Normalized().Normal();
}

// The vertex where the edge prev -> cur shifted by shiftIn meets the edge cur -> next shifted by
// shiftOut; cur + shiftIn when the shifted lines are parallel (collinear points or a reversal).
V OffsetJoin(const V& prev, const V& cur, const V& next, const V& shiftIn, const V& shiftOut) {
    const CLine in(prev + shiftIn, cur + shiftIn);
    const CLine out(cur + shiftOut, next + shiftOut);
    V cross;
    return in.GetCrossPoint(out, cross) ? cross : cur + shiftIn;
}

// The direction of a segment normalised (unchanged when its length is 0) and its normal.
struct SegmentAxes {
    V d, n;
    SegmentAxes(double x1, double y1, double x2, double y2)
        : d(V(x2 - x1, y2 - y1).Normalized()), n(d.Normal()) {}
};

} // namespace

void CShape::NLine(double x1, double y1, double w1, double x2, double y2, double w2) {
    BuildGuarded(
        [&] {
            const SegmentAxes f(x1, y1, x2, y2);
            const V p1(x1, y1), p2(x2, y2);
            vertex.assign({p1 + f.n * w1, p1 - f.n * w1, p2 - f.n * w2, p2 + f.n * w2});
        },
        [&] { vertex.clear(); });
}

void CShape::NLineCap(double x1, double y1, double w1, double x2, double y2, double w2) {
    BuildGuarded(
        [&] {
            const SegmentAxes f(x1, y1, x2, y2);
            const V p1 = V(x1, y1) - f.d * w1, p2 = V(x2, y2) + f.d * w2;
            vertex.assign({p1 + f.n * w1, p1 - f.n * w1, p2 - f.n * w2, p2 + f.n * w2});
        },
        [&] { vertex.clear(); });
}

void CShape::NLineTri(double x1, double y1, double x2, double y2, double w) {
    BuildGuarded(
        [&] {
            const SegmentAxes f(x1, y1, x2, y2);
            const V p1(x1, y1);
            vertex.assign({p1 + f.n * w, p1 - f.n * w, V(x2, y2)});
        },
        [&] { vertex.clear(); });
}

void CShape::NLineDia(double x1, double y1, double x2, double y2, double w, double position) {
    BuildGuarded(
        [&] {
            const SegmentAxes f(x1, y1, x2, y2);
            const V p1(x1, y1), p2(x2, y2);
            const V mid = p1 + (p2 - p1) * position;
            vertex.assign({p1, mid + f.n * w, p2, mid - f.n * w});
        },
        [&] { vertex.clear(); });
}

void CShape::NLineHexa(double x1, double y1, double x2, double y2, double w, double centre, double length) {
    BuildGuarded(
        [&] {
            const SegmentAxes f(x1, y1, x2, y2);
            const V p1(x1, y1), p2(x2, y2), d = p2 - p1;
            double u = centre + length * 0.5, v = centre - length * 0.5;
            if (v < 0) {
                u -= v;
                v = 0;
            }
            // No second clamp of v: a band longer than the segment starts before it.
            if (u > 1.0) {
                v -= u - 1.0;
                u = 1.0;
            }
            const V a = p1 + d * v, b = p1 + d * u;
            vertex.assign({p1, a + f.n * w, b + f.n * w, p2, b - f.n * w, a - f.n * w});
        },
        [&] { vertex.clear(); });
}

void CShape::NLine(const std::vector<V>& points, double width) {
    BuildGuarded(
        [&] {
            vertex.clear();
            const size_t n = points.size();
            if (n < 2) return;
            vertex.resize(2 * n);
            for (int pass = 0; pass < 2; ++pass) {
                const double m = pass == 0 ? width * 0.5 : -width * 0.5;
                for (size_t i = 0; i < n; ++i) {
                    V p;
                    if (i == 0) {
                        p = points[0] + UnitNormal(points[1] - points[0]) * m;
                    } else if (i == n - 1) {
                        p = points[i] + UnitNormal(points[i] - points[i - 1]) * m;
                    } else {
                        p = OffsetJoin(points[i - 1], points[i], points[i + 1],
                                       UnitNormal(points[i] - points[i - 1]) * m,
                                       UnitNormal(points[i + 1] - points[i]) * m);
                    }
                    vertex[pass == 0 ? i : 2 * n - 1 - i] = p;
                }
            }
        },
        [&] { vertex.clear(); });
}

void CShape::NFrame(const std::vector<V>& points, double width) {
    BuildGuarded(
        [&] {
            vertex.clear();
            const size_t n = points.size();
            if (n < 4) return;
            vertex.resize(2 * n);
            for (int pass = 0; pass < 2; ++pass) {
                const double m = pass == 0 ? width * 0.5 : -width * 0.5;
                for (size_t j = 0; j < n; ++j) {
                    // The last point repeats the first: step over it on both sides of the seam.
                    const V& prev = points[j == 0 ? n - 2 : j - 1];
                    const V& next = points[j == n - 1 ? 1 : j + 1];
                    const V p = OffsetJoin(prev, points[j], next, UnitNormal(points[j] - prev) * m,
                                           UnitNormal(next - points[j]) * m);
                    vertex[pass == 0 ? j : 2 * n - 1 - j] = p;
                }
            }
        },
        [&] { vertex.clear(); });
}

void CShape2::Frame(const std::vector<V>& points, double width, bool inside) {
    BuildGuarded(
        [&] {
            contours.assign(2, {});
            const size_t n = points.size();
            if (n == 0) return;
            // With inside set the shift turns toward the interior for either winding.
            const double a = inside && ClockWise(points) == 1 ? -std::numbers::pi / 2 : std::numbers::pi / 2;
            const double ca = std::cos(a), sa = std::sin(a);
            const auto turned = [&](const V& v) {
                const V u = v.Normalized();
                return V(u.x * ca - u.y * sa, u.x * sa + u.y * ca);
            };
            const double shifts[2] = {inside ? width : width * 0.5, inside ? 0.0 : -width * 0.5};
            for (int c = 0; c < 2; ++c) {
                std::vector<V>& contour = contours[c];
                contour.reserve(n);
                for (size_t i = 0; i < n; ++i) {
                    const V& prev = points[(i + n - 1) % n];
                    const V& next = points[(i + 1) % n];
                    contour.push_back(OffsetJoin(prev, points[i], next, turned(points[i] - prev) * shifts[c],
                                                 turned(next - points[i]) * shifts[c]));
                }
            }
        },
        [&] { contours.clear(); });
}

} // namespace kiln
