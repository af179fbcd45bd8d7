/*
 * Turns pattern geometry into pixels through the polygon, circle and blit routines, keeping their
 * blend settings in one place. A tile takes one of two routes: BeginTile followed by shapes and
 * discs composited in colour, or coverage gathered in 8-bit masks, merged by CombineMask and
 * coloured by PaintMask. PaintMask starts the tile itself, so anything drawn on the image before
 * it is lost.
 */
#include "core/filters/wagara_draw.h"

#include "core/geometry/polygon_fill.h"
#include "core/image/blt_rect.h"
#include "core/image/fill_circle_aa.h"

namespace kiln::wagara {

void BeginTile(CImage32& image, int w, int h, TBpp32 bg) {
    image.Resize(w, h);
    image.Fill(bg);
}

void BeginMask(CImage8& mask, int w, int h) {
    mask.Resize(w, h);
    mask.Fill(TBpp8{0});
}

CPolygonInfo PolygonInfo(bool rowBlend, bool subRows) {
    CPolygonInfo info;
    info.antiAlias = rowBlend;
    info.overSample = subRows;
    info.SetOSAA_Mag(1);
    return info;
}

void FillShape(CImage32& image, const std::vector<CVector2<double>>& points, TBpp32 fg, bool aa,
               uint8_t opacity) {
    CPolygonInfo info = PolygonInfo(aa, aa);
    FillPolygon(&image, points, fg, opacity, &info);
}

void FillRect(CImage32& image, int x, int y, int w, int h, TBpp32 fg) {
    const CFillInfo<TBpp32> info{FillNormalDA, 255, fg};
    image.Fill(&info, x, y, w, h);
}

namespace {

template <class Pixel> CCircleInfo<Pixel> DiscInfo(Pixel c, uint8_t opacity, bool aa) {
    CCircleInfo<Pixel> info;
    info.color = c;
    info.opacity = opacity;
    info.antialias = aa;
    info.subSamples = 5;
    info.compositeDA = true;
    return info;
}

} // namespace

void Disc(CImage32& image, double cx, double cy, double r, TBpp32 c, uint8_t opacity, bool aa) {
    const CCircleInfo<TBpp32> info = DiscInfo(c, opacity, aa);
    FillCircleAA(&image, cx, cy, r, &info);
}

void Disc(CImage8& mask, double cx, double cy, double r, uint8_t value, bool aa) {
    const CCircleInfo<TBpp8> info = DiscInfo(TBpp8{value}, 255, aa);
    FillCircleAA(&mask, cx, cy, r, &info);
}

// The motif colour is applied once per pixel, so a translucent fg does not build up where motifs
// overlap in the mask.
void PaintMask(CImage32& image, CImage8& mask, TBpp32 fg, TBpp32 bg) {
    BeginTile(image, mask.width, mask.height, bg);
    CBltInfo<TBpp32> info;
    info.op = BltNormalDA;
    info.opacity = 255;
    info.paintColor = fg;
    BltRect(&info, image, 0, 0, mask, 0, 0, mask.width, mask.height);
}

void CombineMask(CImage8& dst, CImage8& src, TBltType op) {
    CBltInfo<TBpp8> info;
    info.op = op;
    info.opacity = 255;
    // The area comes from dst alone, so src must be at least as large; the callers start both at
    // the same size.
    BltRect(&info, dst, 0, 0, src, 0, 0, dst.width, dst.height);
}

} // namespace kiln::wagara
