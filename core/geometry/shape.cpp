/*
 * Builds the vertex lists of rectangles, ellipses, regular polygons and gears around a centre.
 * Each builder hands BuildGuarded two steps, one that fills vertex and one that empties it.
 * Rectangular outlines are laid out parallel to the axes and then turned by Rotate, while the
 * round ones compute each point from an angle. NAngle and CloseVertex add to what vertex already
 * holds; the other builders replace it. The last point does not repeat the first unless
 * CloseVertex is called.
 */
#include "core/geometry/shape.h"
#include "core/geometry/build_guard.h"

#include "core/base/numeric.h"
#include "core/geometry/point_list.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiln {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The number of vertices of an ellipse or circle of the larger radius r: one per 8 pixels of
// circumference, 32 .. 512.
int EllipseVertices(double r) {
    // A radius of 100 gives 628.3 * 0.125, cut to 78 vertices. Radii up to 42 stay at 32, and from
    // 652 on the count stays at 512.
    return std::clamp(TruncToInt(r * kTwoPi * 0.125), 32, 512);
}

} // namespace

void CShape::Rect(double cx, double cy, double width, double height, double angle) {
    BuildGuarded(
        [&] {
            const double hw = width * 0.5, hh = height * 0.5;
            // With a positive width and height the corners run clockwise on screen (y down) from
            // the top left, and turning them keeps that order.
            vertex.assign({{cx - hw, cy - hh}, {cx + hw, cy - hh}, {cx + hw, cy + hh}, {cx - hw, cy + hh}});
            Rotate(vertex, cx, cy, angle);
        },
        [&] { vertex.clear(); });
}

void CShape::Rect8(double cx, double cy, double width, double height, double angle) {
    BuildGuarded(
        [&] {
            const double l = cx - width * 0.5, r = cx + width * 0.5;
            const double t = cy - height * 0.5, b = cy + height * 0.5;
            // The walk is the same as in Rect with the side midpoints put in, so corners have even
            // indices and midpoints odd ones.
            vertex.assign({{l, t}, {cx, t}, {r, t}, {r, cy}, {r, b}, {cx, b}, {l, b}, {l, cy}});
            Rotate(vertex, cx, cy, angle);
        },
        [&] { vertex.clear(); });
}

void CShape::RoundRect(double cx, double cy, double width, double height, double angle, double ratio) {
    BuildGuarded(
        [&] {
            SetRoundRect(vertex, cx, cy, width, height, ratio);
            Rotate(vertex, cx, cy, angle);
        },
        [&] { vertex.clear(); });
}

// Writes the unturned outline clockwise on screen from the left end of the top edge, each straight
// edge followed by the arc of the next corner. out is emptied first, so its old points are lost.
void CShape::SetRoundRect(std::vector<CVector2<double>>& out, double cx, double cy, double width,
                          double height, double ratio) {
    const double hw = width * 0.5, hh = height * 0.5;
    // A ratio of 1 rounds the shorter side completely: 100 x 40 gets a radius of 20, and a square
    // becomes a circle.
    const double r = std::min(hw, hh) * ratio;
    // Steps per quarter arc, one for each 8 pixels of its length: a radius of 200 gives an arc of
    // 314.2 and 39 steps. Small corners still get 16.
    const int u = std::clamp(TruncToInt(kTwoPi * r * 0.25 * 0.125), 16, 256);
    const double left = cx - hw, right = cx + hw, top = cy - hh, bottom = cy + hh;
    out.clear();
    // Eight ends of straight edges plus four arcs of u - 1 points make 4u + 4.
    out.reserve(4 * static_cast<size_t>(u) + 4);
    // One quarter arc: the u - 1 points between its straight edges' ends, as offsets (sin a,
    // cos a) mapped through the corner's own signs.
    const auto arc = [&](double ox, double oy, auto&& point) {
        // k leaves out 0 and u because those points are the edge ends pushed around each arc;
        // including them would double vertices.
        for (int k = 1; k < u; ++k) {
            const double a = static_cast<double>(k) / u * (std::numbers::pi / 2);
            out.push_back(point(ox, oy, r * std::sin(a), r * std::cos(a)));
        }
    };
    out.push_back({left + r, top});
    out.push_back({right - r, top});
    // Sine and cosine change places from corner to corner so that each arc starts where the last
    // edge ended. Here a small a lies near (ox, oy - r), the end of the top edge; at the next
    // corner it lies near (ox + r, oy), the end of the right edge.
    arc(right - r, top + r,
        [](double ox, double oy, double s, double c) { return CVector2<double>(ox + s, oy - c); });
    out.push_back({right, top + r});
    out.push_back({right, bottom - r});
    arc(right - r, bottom - r,
        [](double ox, double oy, double s, double c) { return CVector2<double>(ox + c, oy + s); });
    out.push_back({right - r, bottom});
    out.push_back({left + r, bottom});
    arc(left + r, bottom - r,
        [](double ox, double oy, double s, double c) { return CVector2<double>(ox - s, oy + c); });
    out.push_back({left, bottom - r});
    out.push_back({left, top + r});
    arc(left + r, top + r,
        [](double ox, double oy, double s, double c) { return CVector2<double>(ox - c, oy - s); });
}

void CShape::Ellipse(double cx, double cy, double width, double height, double angle) {
    BuildGuarded(
        [&] {
            const double rx = width * 0.5, ry = height * 0.5;
            // The larger radius sets the count, so a long flat ellipse gets as many vertices as a
            // circle of its greater radius.
            const int n = EllipseVertices(std::max(rx, ry));
            const double ca = std::cos(angle), sa = std::sin(angle);
            vertex.resize(n);
            for (int k = 0; k < n; ++k) {
                // t advances evenly, not the distance along the curve, so the vertices crowd
                // together at the narrow ends.
                const double t = static_cast<double>(k) / n * kTwoPi;
                const double e = rx * std::cos(t), f = ry * std::sin(t);
                vertex[k] = {e * ca - f * sa + cx, e * sa + f * ca + cy};
            }
        },
        [&] { vertex.clear(); });
}

void CShape::Ellipse(double cx, double cy, double radius) {
    BuildGuarded(
        [&] {
            const int n = EllipseVertices(radius);
            vertex.resize(n);
            for (int k = 0; k < n; ++k) {
                const double t = static_cast<double>(k) / n * kTwoPi;
                vertex[k] = {cx + radius * std::cos(t), cy + radius * std::sin(t)};
            }
        },
        [&] { vertex.clear(); });
}

void CShape::NAngle(double cx, double cy, int sides, double radius, double angle) {
    BuildGuarded(
        [&] {
            // Fewer than three sides adds nothing and leaves the existing vertices in place.
            if (sides < 3) return;
            vertex.reserve(vertex.size() + size_t(sides)); // an absurd count fails here, at once
            const double ca = std::cos(angle), sa = std::sin(angle);
            for (int k = 0; k < sides; ++k) {
                // The quarter turn back puts the first vertex straight above the centre (y down):
                // with radius 10 about (0, 0), four sides and angle 0, the vertices start (0,
                // -10), (10, 0).
                const double t = static_cast<double>(k) / sides * kTwoPi - std::numbers::pi / 2;
                const double x = radius * std::cos(t), y = radius * std::sin(t);
                vertex.push_back({x * ca - y * sa + cx, x * sa + y * ca + cy});
            }
        },
        [&] { vertex.clear(); });
}

void CShape::Gear(double cx, double cy, double radius, double ratio, int teeth) {
    BuildGuarded(
        [&] {
            // Clearing before the test means that a count of 0 or less gives an empty list, not
            // the previous shape.
            vertex.clear();
            if (teeth <= 0) return;
            const double step = kTwoPi / teeth;
            vertex.reserve(2 * static_cast<size_t>(teeth));
            for (int i = 0; i < 2 * teeth; ++i) {
                const bool notch = i % 2 != 0;
                // i / 2 is an integer division that yields the tooth, and its notch lies half a
                // step further on. With 4 teeth, i = 3 is the notch of tooth 1: 90 + 45 - 90 = 45
                // degrees.
                const double a = (i / 2) * step + (notch ? step * 0.5 : 0.0) - std::numbers::pi / 2;
                const double r = notch ? radius * ratio : radius;
                vertex.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
            }
        },
        [&] { vertex.clear(); });
}

void CShape::CloseVertex() {
    BuildGuarded(
        [&] {
            // Each call appends one more copy of the first point. FillPolygon closes its outline
            // itself and doesn't need it; the extra edge has no height, so FindIntersection passes
            // over it.
            if (!vertex.empty()) vertex.push_back(vertex.front());
        },
        [&] { vertex.clear(); });
}

} // namespace kiln
