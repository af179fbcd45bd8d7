// Culling, outlining and filling of one effect line into the destinations that are set.
#include "core/filters/filter_line_base.h"

#include "core/base/numeric.h"
#include "core/geometry/polygon_fill.h"
#include "core/geometry/shape.h"
#include "core/image/draw_line.h"
#include "core/image/pixel_write.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// Both ends beyond the same side of r; a point on an edge is inside.
bool BothOutside(const CVector2d& a, const CVector2d& b, const NRECT& r) {
    // A cheap test that may keep a line passing diagonally by a corner of r, but never drops one
    // that crosses r.
    const double right = double(r.Right()), bottom = double(r.Bottom());
    return (a.x < r.x && b.x < r.x) || (a.x > right && b.x > right) || (a.y < r.y && b.y < r.y) ||
           (a.y > bottom && b.y > bottom);
}

// DrawLine writes through the image's own PixelSetDA; a tiled image takes the pixel in its tile.
template <class Tiled> struct TiledPixels {
    using PixelType = typename Tiled::PixelType;
    Tiled* img;
    int Width() const { return img->Width(); }
    int Height() const { return img->Height(); }
    void PixelSetDA(int x, int y, PixelType v, uint8_t opacity) { CompositePixel(img, x, y, v, opacity); }
};

} // namespace

// Meant for repeated calls on the same *far, which ends up as the largest distance; the caller has
// to give it a start value.
void CFilterLineBase::FarLength(double x1, double y1, double x2, double y2, double* far) {
    const double d = std::hypot(x2 - x1, y2 - y1);
    if (d > *far) *far = d;
}

void CFilterLineBase::TakeMaskBounds(NRECT* ref) const {
    if (mask) *ref = mask->AllocatedRectDetail();
}

void CFilterLineBase::MoveToLayer(double* cx, double* cy) {
    // A null clip stays null, since it means no culling. The clip is changed in place, so a second
    // call would move it again.
    if (!clip.IsNull()) clip.Set(clip.x - ofsX, clip.y - ofsY, clip.width, clip.height);
    *cx -= ofsX;
    *cy -= ofsY;
}

int CFilterLineBase::LineCount(double span) const {
    // Span 1000 at width 10 and density 0.5 gives 50 lines. A width of 0 or less gives one line
    // instead of a division by zero.
    return width > 0 ? std::max(1, TruncToInt(span / width * density)) : 1;
}

void CFilterLineBase::Emit(int i, int n, const TLineCore& line, double scale, int margin) {
    // Once stopped, later calls return here, neither drawn nor reported.
    if (stopped && *stopped) return;
    // Culling compares unscaled ends with the unscaled clip, so it has to come before the scaling
    // below.
    if (!clip.IsNull()) {
        NRECT cull = clip;
        cull.Extend(margin, margin);
        if (BothOutside(line.a, line.b, cull)) return;
    }
    // With width 10, scale 0.5, widthDraw 1 and widthRandom 0.5 this is 5 x 2.5 = 12.5.
    const double w = width * scale * (1.0 + 3.0 * line.widthDraw * widthRandom);
    const CVector2d a = line.a * scale, b = line.b * scale;
    // The flip affects only the outline; the one-pixel line and the recorded ends keep the order a
    // to b.
    const CVector2d p = line.flip ? b : a, q = line.flip ? a : b;
    CShape shape;
    switch (line.shape) {
    case TShape::Tapered:
        shape.NLineTri(p.x, p.y, q.x, q.y, w);
        break;
    case TShape::Band:
        shape.NLine(p.x, p.y, w, q.x, q.y, w);
        break;
    case TShape::Spindle:
        shape.NLineHexa(p.x, p.y, q.x, q.y, w, line.centre, 0.05);
        break;
    }
    // The outline is built in this mode too, because drawn records it.
    if (lineMode) {
        const double x1 = std::trunc(a.x), y1 = std::trunc(a.y), x2 = std::trunc(b.x), y2 = std::trunc(b.y);
        if (dst32) DrawLineAA(dst32, x1, y1, 255, x2, y2, 255, color32);
        if (dst8) DrawLineAA(dst8, x1, y1, 255, x2, y2, 255, color8);
        if (dst1) {
            TiledPixels<CImageTile1> pixels{dst1};
            DrawLine(&pixels, a.x, a.y, b.x, b.y, color1, 255);
        }
    } else {
        CPolygonInfo info;
        // Both flags follow aa; oversample only changes the magnification set on the next line.
        info.antiAlias = info.overSample = aa;
        info.SetOSAA_Mag(oversample ? 4 : 1);
        if (dst32) FillPolygon(dst32, shape.vertex, color32, 255, &info);
        if (dst8) FillPolygon(dst8, shape.vertex, color8, 255, &info);
        if (dst1) FillPolygon(dst1, shape.vertex, color1, 255, &info);
    }
    if (drawn) drawn->push_back({a, b, w, shape.vertex});
    // CallbackStep stands first in the condition so that progress is reported even when stopped is
    // null.
    if (!CallbackStep(callback, i, n) && stopped) *stopped = true;
}

} // namespace kiln
