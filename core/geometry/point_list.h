#pragma once
// Free functions on point lists (polylines and polygons as std::vector of CVector2<double>):
// crossings with axis lines, rotation, orientation, clamped and extrapolated point access for
// splines, and nearest-vertex and nearest-edge queries. Pure functions; safe on any thread.
#include "core/geometry/line.h"

#include <cmath>
#include <vector>

namespace kiln {

using CPointList = std::vector<CVector2<double>>;

// The point of the line through a and b at height y (divides by the slope; a horizontal line
// gives an infinite x).
void CrossY(const CVector2<double>& a, const CVector2<double>& b, double y, CVector2<double>& out);
// The point of the line through a and b at abscissa x.
void CrossX(const CVector2<double>& a, const CVector2<double>& b, double x, CVector2<double>& out);

// Turns every point of a vector or array about (cx, cy) by angle radians; with y down a positive angle turns
// clockwise on screen.
template <class Points> void Rotate(Points& points, double cx, double cy, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    for (auto& p : points) {
        const double dx = p.x - cx, dy = p.y - cy;
        p.x = dx * c - dy * s + cx;
        p.y = dx * s + dy * c + cy;
    }
}

// A vote of turn directions, not the sign of the area: -1 when most turns are clockwise on
// screen (y down), 1 when most are counter-clockwise, 0 on a tie or below 3 points.
template <class Point> int ClockWise(const std::vector<Point>& points) {
    const size_t n = points.size();
    if (n < 3) return 0;
    long long vote = 0;
    for (size_t i = 0; i < n; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % n];
        const Point& c = points[(i + 2) % n];
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (cross > 0) ++vote;
        if (cross < 0) --vote;
    }
    return vote > 0 ? -1 : vote < 0 ? 1 : 0;
}

// The point at index; before the first or past the last, a point a quarter of the end
// segment's length further on, turned once more by the end's last turn (so splines get a
// neighbour to bend toward). (0, 0) for an empty list.
CVector2<double> PredictPoint(const CPointList& points, int index);
// The point at index clamped into the list; (0, 0) for an empty list.
CVector2<double> ClampPoint(const CPointList& points, int index);
// The vertex nearest to (x, y): its index (the later one on ties) and its distance. An empty
// list gives index 0 and distance 0.
double NearestVertex(const CPointList& points, double x, double y, int& index);
// The edge nearest to (x, y) by perpendicular distance among the edges whose extent strip holds
// the point (the earlier edge on ties), with the foot of the perpendicular. When no edge holds
// it the answer is 0, edge is -1 and the foot is not written.
double NearestPos(const CPointList& points, bool closed, double x, double y, int& edge, double& footX,
                  double& footY);

} // namespace kiln
