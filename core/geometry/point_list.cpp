/*
 * Answers point queries on vertex lists: where a line meets an axis-parallel one, which point
 * stands at an index outside the list, and which vertex or edge is closest to a position. No state
 * is kept between calls. Both searches return a distance of 0 when there is nothing to measure, so
 * that value alone does not prove a hit.
 */
#include "core/geometry/point_list.h"

#include <algorithm>

namespace kiln {

void CrossY(const CVector2<double>& a, const CVector2<double>& b, double y, CVector2<double>& out) {
    // A vertical line works too: the slope becomes infinite, the quotient 0, and x comes out as
    // a.x.
    out.Set((y - a.y) / ((b.y - a.y) / (b.x - a.x)) + a.x, y);
}

void CrossX(const CVector2<double>& a, const CVector2<double>& b, double x, CVector2<double>& out) {
    out.Set(x, (x - a.x) * (b.y - a.y) / (b.x - a.x) + a.y);
}

namespace {

// The direction angle of v, 0 for the zero vector.
double Angle(const CVector2<double>& v) {
    return v.x == 0 && v.y == 0 ? 0 : std::atan2(v.y, v.x);
}

// end + a quarter of |end - prev| along the direction of (end - prev) turned by the turn that
// led into it from (prev - before).
CVector2<double> Extrapolate(const CVector2<double>& before, const CVector2<double>& prev,
                             const CVector2<double>& end) {
    const double a1 = Angle(prev - before);
    const double a0 = Angle(end - prev);
    // The difference needs no wrapping into a half turn, since only its sine and cosine are used.
    // For (0, 0), (4, 0), (4, 4) the angles are 0 and 90 degrees, so a is 180 degrees, length is 1
    // and the result is (3, 4).
    const double a = a0 + (a0 - a1);
    const double length = 0.25 * (end - prev).Length();
    return end + CVector2<double>(std::cos(a), std::sin(a)) * length;
}

} // namespace

CVector2<double> PredictPoint(const CPointList& points, int index) {
    const int n = static_cast<int>(points.size());
    if (n == 0) return {};
    if (index >= 0 && index < n) return points[index];
    // The first three points go in reversed, so that the extension leads outward from points[0].
    // One or two points hold no turn to continue, and the end itself is returned.
    if (index < 0) return n <= 2 ? points.front() : Extrapolate(points[2], points[1], points[0]);
    return n <= 2 ? points.back() : Extrapolate(points[n - 3], points[n - 2], points[n - 1]);
}

CVector2<double> ClampPoint(const CPointList& points, int index) {
    if (points.empty()) return {};
    if (index < 0) return points.front();
    // The cast is sound only after the negative test above; a negative index would otherwise turn
    // huge and pick the last point.
    if (static_cast<size_t>(index) >= points.size()) return points.back();
    return points[index];
}

double NearestVertex(const CPointList& points, double x, double y, int& index) {
    index = 0;
    if (points.empty()) return 0;
    const CVector2<double> p(x, y);
    double best = (points[0] - p).LengthSquared();
    for (size_t i = 1; i < points.size(); ++i) {
        const double d = (points[i] - p).LengthSquared();
        if (d <= best) {
            best = d;
            index = static_cast<int>(i);
        }
    }
    return std::sqrt(best);
}

double NearestPos(const CPointList& points, bool closed, double x, double y, int& edge, double& footX,
                  double& footY) {
    edge = -1;
    const size_t n = points.size();
    // An empty open list must leave here, because n - 1 would wrap around to a huge edge count.
    if (n < 2 && !closed) return 0;
    const size_t edges = closed ? n : n - 1;
    const CVector2<double> p(x, y);
    double best = 0;
    for (size_t i = 0; i < edges; ++i) {
        const CLine line(points[i], points[(i + 1) % n]);
        if (!line.InRange(p)) continue;
        double d, fx, fy;
        line.ToVirticalPoint(p, d, fx, fy);
        // best starts at 0, which no distance can undercut, so edge < 0 lets the first candidate
        // in.
        if (edge < 0 || d < best) {
            best = d;
            edge = static_cast<int>(i);
            footX = fx;
            footY = fy;
        }
    }
    return best;
}

} // namespace kiln
