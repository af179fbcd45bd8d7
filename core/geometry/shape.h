#pragma once
// Outline builders: rectangles, rounded rectangles, ellipses, regular polygons, gears, thick
// segments with several end styles, thick polylines and bands along closed polygons, each
// turned into a polygon (an open vertex list, the closing edge implied) for the polygon fills.
// Coordinates in pixels with y down; angles in radians, a positive angle turning clockwise on
// screen. Every builder empties the list first, except NAngle (appends) and CloseVertex.
#include "core/geometry/vector2.h"

#include <vector>

namespace kiln {

// The rectangle that this outline builder was once given beside its vertices is not carried:
// no builder reads or writes it.
class CShape {
public:
    std::vector<CVector2<double>> vertex;

    void Rect(double cx, double cy, double width, double height, double angle);
    // Corners and edge midpoints clockwise on screen from the top-left corner: the eight
    // transform handles.
    void Rect8(double cx, double cy, double width, double height, double angle);
    // Corner radius = ratio x the shorter half side; 4 u + 4 vertices, u = quarter-arc length / 8
    // clamped to 16 .. 256.
    void RoundRect(double cx, double cy, double width, double height, double angle, double ratio);
    static void SetRoundRect(std::vector<CVector2<double>>& out, double cx, double cy, double width,
                             double height, double ratio);
    // clamp(trunc(circumference of the larger radius / 8), 32, 512) vertices, starting at the end
    // of the (turned) x half-axis.
    void Ellipse(double cx, double cy, double width, double height, double angle);
    void Ellipse(double cx, double cy, double radius);
    // Appends a regular polygon whose first vertex stands straight above the centre before the
    // turn; nothing below 3 sides.
    void NAngle(double cx, double cy, int sides, double radius, double angle);

    // A segment of half-width w1 at its first end and w2 at its second (a trapezoid).
    void NLine(double x1, double y1, double w1, double x2, double y2, double w2);
    // The same with square caps: each end pushed out along the segment by its half-width.
    void NLineCap(double x1, double y1, double w1, double x2, double y2, double w2);
    // A triangle with its base of half-width w across the first end and its apex at the second.
    void NLineTri(double x1, double y1, double x2, double y2, double w);
    // A diamond widest (half-width w) at the fraction position along the segment.
    void NLineDia(double x1, double y1, double x2, double y2, double w, double position);
    // A hexagon whose flat middle band of half-width w spans length (a fraction of the segment)
    // about the fraction centre, shifted back inside the segment where it would overhang.
    void NLineHexa(double x1, double y1, double x2, double y2, double w, double centre, double length);
    // The outline of a polyline of the given width: out along one side, back along the other;
    // joins are mitred without limit. Nothing below 2 points.
    void NLine(const std::vector<CVector2<double>>& points, double width);
    // A band of the given width centred on a closed polygon whose last point repeats its first:
    // both contours, joined at the first point, each ending with a repeat of its first vertex.
    // Nothing below 4 points.
    void NFrame(const std::vector<CVector2<double>>& points, double width);
    // A star of teeth tips at radius and notches at radius x ratio, the first tip straight above
    // the centre. Nothing for teeth <= 0.
    void Gear(double cx, double cy, double radius, double ratio, int teeth);
    // Appends a copy of the first vertex.
    void CloseVertex();
};

// The two contours of a band along a closed polygon, filled together with the even-odd rule.
class CShape2 {
public:
    std::vector<std::vector<CVector2<double>>> contours;

    // The points are listed without repeating the first. With inside set, contour 0 lies the
    // full width inside the polygon (for either winding) and contour 1 is the polygon itself;
    // otherwise the contours lie width / 2 to either side.
    void Frame(const std::vector<CVector2<double>>& points, double width, bool inside);
};

} // namespace kiln
