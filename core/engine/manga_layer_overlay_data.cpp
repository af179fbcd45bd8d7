/*
 * Holds the geometry of one material: where a picture or frame lies on the page, and which point
 * or pixel of it a page position hits. A picture is placed by its centre, scale and angle, and
 * Place carries its points to the page while GetPixel goes the opposite way. Frames store page
 * coordinates directly. Outline brings all kinds to one list of points, on which the centre, the
 * lowest point and the hit test are built.
 */
#include "core/engine/manga_layer_overlay_data.h"

#include "core/base/numeric.h"
#include "core/engine/tile_count.h"

#include <cmath>

namespace kiln {

// The kind is not part of the prop, so whoever creates the material has to set it separately.
void CMangaLayerOverlayData::SetProp(const CMangaLayerOverlayProp& prop) {
    x = prop.x;
    y = prop.y;
    mulx = prop.mulx;
    muly = prop.muly;
    rot = prop.rot;
    x0 = prop.x0;
    y0 = prop.y0;
    x1 = prop.x1;
    y1 = prop.y1;
    polygon = prop.polygon;
    color = prop.color;
    fw = prop.fw;
}

CMangaLayerOverlayProp CMangaLayerOverlayData::Prop() const {
    // The values are matched by position, so their order must follow the prop's own; two swapped
    // numbers would still compile.
    return {x, y, mulx, muly, rot, x0, y0, x1, y1, polygon, color, fw};
}

// Takes a point relative to the picture's centre, scales it, turns it, then moves it. With mulx 2,
// a quarter turn and the centre at (100, 50), the point (10, 0) becomes (20, 0), then (0, 20), and
// lands at (100, 70).
CMangaLayerOverlayData::Point CMangaLayerOverlayData::Place(double lx, double ly) const {
    const double c = std::cos(rot), s = std::sin(rot);
    const double a = lx * mulx, b = ly * muly;
    return {a * c - b * s + x, a * s + b * c + y};
}

// The corners run round the edge in order, which the hit test needs because it joins neighbouring
// points into edges. A polygon has no such four corners; Outline returns its own points instead.
void CMangaLayerOverlayData::GetCoordinate(Point* p0, Point* p1, Point* p2, Point* p3) const {
    switch (kind) {
    case MaterialBitmap: {
        const double hw = image.Width() * 0.5, hh = image.Height() * 0.5;
        *p0 = Place(-hw, -hh);
        *p1 = Place(hw, -hh);
        *p2 = Place(hw, hh);
        *p3 = Place(-hw, hh);
        break;
    }
    case MaterialFrameRect:
        *p0 = {x0, y0};
        *p1 = {x1, y0};
        *p2 = {x1, y1};
        *p3 = {x0, y1};
        break;
    default:
        *p0 = *p1 = *p2 = *p3 = Point();
        break;
    }
}

// Corners sit at the even indexes and edge middles at the odd ones, starting at the top left
// before any turn. A polygon yields an empty list.
std::vector<CMangaLayerOverlayData::Point> CMangaLayerOverlayData::GetCoordinate8() const {
    if (kind == MaterialBitmap) {
        const double hw = image.Width() * 0.5, hh = image.Height() * 0.5;
        return {Place(-hw, -hh), Place(0, -hh), Place(hw, -hh), Place(hw, 0),
                Place(hw, hh),   Place(0, hh),  Place(-hw, hh), Place(-hw, 0)};
    }
    if (kind == MaterialFrameRect) {
        const double mx = (x0 + x1) * 0.5, my = (y0 + y1) * 0.5;
        return {{x0, y0}, {mx, y0}, {x1, y0}, {x1, my}, {x1, y1}, {mx, y1}, {x0, y1}, {x0, my}};
    }
    return {};
}

std::vector<CMangaLayerOverlayData::Point> CMangaLayerOverlayData::Outline() const {
    if (kind == MaterialFramePoly) return polygon;
    std::vector<Point> corners(4);
    GetCoordinate(&corners[0], &corners[1], &corners[2], &corners[3]);
    return corners;
}

// This is the mean of the outline's points, not the centre of its area, so a polygon with many
// points on one side is drawn towards that side.
CMangaLayerOverlayData::Point CMangaLayerOverlayData::GetCenterCoordinate() const {
    const std::vector<Point> points = Outline();
    Point sum;
    for (const Point& p : points) sum += p;
    return points.empty() ? sum : sum * (1.0 / double(points.size()));
}

CMangaLayerOverlayData::Point CMangaLayerOverlayData::GetBottomCoordinate() const {
    const std::vector<Point> points = Outline();
    Point bottom = points.empty() ? Point() : points[0];
    for (const Point& p : points)
        if (p.y > bottom.y) bottom = p;
    return bottom;
}

// Distances are taken along the page axes and the angle plays no part. A picture 200 wide centred
// at x 300 needs scale 150 / 100 = 1.5 to reach px 450. The result is never negative, so a
// mirrored scale is not kept.
void CMangaLayerOverlayData::GetMul(double px, double py, double* mx, double* my) const {
    const double hw = image.Width() * 0.5, hh = image.Height() * 0.5;
    // A material without a picture has no corner to reach: it keeps scale 1.
    *mx = hw > 0 ? std::fabs(px - x) / hw : 1.0;
    *my = hh > 0 ? std::fabs(py - y) / hh : 1.0;
}

bool CMangaLayerOverlayData::IsCollapsed() const {
    // Written as a negated comparison so that a NaN scale counts as collapsed too. GetPixel relies
    // on this before it divides by the scales.
    return !(std::fabs(mulx) > 0.0) || !(std::fabs(muly) > 0.0);
}

TBpp32 CMangaLayerOverlayData::GetPixel(int px, int py) const {
    if (kind != MaterialBitmap || IsCollapsed()) return TBpp32{};
    // The placement undone in reverse: back to the centre, turned back, then unscaled, so that
    // a picture scaled unevenly and turned answers the pixel that is drawn there.
    const double c = std::cos(rot), s = std::sin(rot);
    const double dx = px - x, dy = py - y;
    const double u = (dx * c + dy * s) / mulx, v = (-dx * s + dy * c) / muly;
    const int w = image.Width(), h = image.Height();
    // Moves the origin from the centre to the top left pixel. For a picture 200 wide at x 300 with
    // scale 2 and no turn, px 350 gives u 25 and column 125.
    const int ix = TruncToInt(u) + w / 2, iy = TruncToInt(v) + h / 2;
    if (ix < 0 || ix >= w || iy < 0 || iy >= h) return TBpp32{};
    return image.PixelGet(ix, iy);
}

bool CMangaLayerOverlayData::IsInside(int px, int py) const {
    const std::vector<Point> points = Outline();
    const size_t n = points.size();
    if (n < 3) return false;
    // An outline without area (a picture scaled to 0, a flat polygon) covers no point; the
    // sign test alone would find every point of its line, or of the page, inside.
    double area = 0.0;
    // The sum is twice the signed area; only zero or a non-finite value matters here, so it is
    // neither halved nor made positive.
    for (size_t i = 0; i < n; ++i) area += points[i].Cross(points[(i + 1) % n]);
    if (area == 0.0 || !std::isfinite(area)) return false;
    // Inside when the point lies on one side of every edge; a point on an edge's line counts
    // for either side.
    double side = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % n];
        // For the square (0, 0) to (10, 10), point (15, 5) gives 50 on the top edge and -50 on the
        // right one, so it is outside. Only a change of sign counts, so the points may run either
        // way round.
        const double cross = (b.x - a.x) * (py - b.y) - (b.y - a.y) * (px - b.x);
        if (cross == 0.0) continue;
        if (side * cross < 0.0) return false;
        side = cross;
    }
    return true;
}

void CMangaLayerOverlayData::Align() {
    if (kind == MaterialFrameRect) {
        if (x0 > x1) std::swap(x0, x1);
        if (y0 > y1) std::swap(y0, y1);
        x0 = std::round(x0);
        y0 = std::round(y0);
        x1 = std::round(x1);
        y1 = std::round(y1);
    } else if (kind == MaterialFramePoly) {
        for (Point& p : polygon) p = {std::round(p.x), std::round(p.y)};
    }
}

void CMangaLayerOverlayData::SetImagePos(double px, double py, double mx, double my, double r) {
    x = px;
    y = py;
    mulx = mx;
    muly = my;
    rot = r;
}

// The corners are stored as given and may be in reverse order; Align sorts and rounds them.
void CMangaLayerOverlayData::SetFrameRectPos(double ax, double ay, double bx, double by, int width) {
    x0 = ax;
    y0 = ay;
    x1 = bx;
    y1 = by;
    fw = width;
}

void CMangaLayerOverlayData::SetFramePolyPos(const std::vector<Point>& points, int width) {
    polygon = points;
    fw = width;
}

uint64_t CMangaLayerOverlayData::Size() const {
    return AllocatedTileBytes(image) + MipmapTileBytes(mipmap);
}

} // namespace kiln
