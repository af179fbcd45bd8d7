// The second drawing step of a vector object: filling the outlines of its cache into a 32-bit
// image, with the panel-cut guides of frames.
#include "core/base/numeric.h"
#include "core/engine/comic_guide_draw.h"
#include "core/engine/manga_core.h"
#include "core/engine/manga_vector.h"
#include "core/geometry/is_rect.h"
#include "core/geometry/line.h"
#include "core/geometry/polygon_fill.h"
#include "core/image/draw_line.h"

#include <cmath>
#include <cstdlib>

namespace kiln {
namespace {

constexpr uint32_t kCutGuideRed = 0xFFFF0000;

// Any mode other than AAOn and AAOff leaves the choice to the object.
bool ObjectAntiAlias(const CRenderVectorInfo* info, bool own) {
    return info->m_aaMode == AAOn ? true : info->m_aaMode == AAOff ? false : own;
}

void FullHeightLine(CImage32* img, double x) {
    DrawLine(img, x, 0.0, x, double(img->height - 1), Bpp32(kCutGuideRed), 128);
}

void FullWidthLine(CImage32* img, double y) {
    DrawLine(img, 0.0, y, double(img->width - 1), y, Bpp32(kCutGuideRed), 128);
}

// The panel moved outward by the cut margins, edge by edge: each edge moves away from the
// centroid along the axis it runs closest to. Empty when two neighbouring edges are parallel.
std::vector<CVector2<double>> CutArea(const std::vector<CVector2<double>>& inner, int marginX, int marginY) {
    // The mean of the vertices; inner must not be empty, which the caller has checked.
    CVector2<double> centroid;
    for (const CVector2<double>& p : inner) centroid += p;
    centroid = centroid * (1.0 / double(inner.size()));
    std::vector<CLine> edges;
    for (size_t i = 0; i < inner.size(); ++i) {
        const CVector2<double> a = inner[i], b = inner[(i + 1) % inner.size()];
        const CVector2<double> mid = (a + b) * 0.5;
        CVector2<double> shift;
        // A mostly horizontal edge moves only in y, any other only in x; an exact diagonal counts
        // as horizontal. For a square from 0 to 100 with margin 10 the centroid is at 50, so the
        // top edge goes to -10 and the bottom edge to 110.
        if (std::abs(b.x - a.x) >= std::abs(b.y - a.y))
            shift.y = centroid.y > mid.y ? -marginY : marginY;
        else
            shift.x = centroid.x > mid.x ? -marginX : marginX;
        edges.emplace_back(a + shift, b + shift);
    }
    std::vector<CVector2<double>> area(inner.size());
    // Point i is where edges i and i + 1 meet, so it belongs to inner vertex i + 1. The start is
    // shifted by one, but the contour is the same.
    for (size_t i = 0; i < edges.size(); ++i)
        if (!edges[i].GetCrossPoint(edges[(i + 1) % edges.size()], area[i])) return {};
    return area;
}

} // namespace

void CMangaVector::RenderCutGuides(CImage32* img, const CRenderVectorInfo* info,
                                   const CMangaVectorCache& cache, bool antiAlias) const {
    // The second contour is the band's inner edge, the panel itself; without it there is nothing
    // to guide.
    if (cache.m_contours.size() < 2) return;
    const std::vector<CVector2<double>>& inner = cache.m_contours[1];
    if (inner.empty()) return;
    const TBpp32 red = Bpp32(kCutGuideRed);
    double x, y, w, h;
    if (IsRect(inner, &x, &y, &w, &h)) {
        // Two adjacent lines mark each side: x = 10 and w = 100 give 9 and 10, then 110 and 109.
        for (double gx : {x - 1, x, x + w, x + w - 1}) FullHeightLine(img, gx);
        for (double gy : {y - 1, y, y + h, y + h - 1}) FullWidthLine(img, gy);
        CFillInfo<TBpp32> fill;
        fill.op = FillNormalDA;
        fill.opacity = 48;
        fill.color = red;
        // Grows the panel by the margin on both sides: x = 10, w = 100 and margin 5 fill 110
        // pixels from 5. The factor 2.0 keeps the sum in doubles, where a large margin cannot
        // overflow an int.
        img->Fill(&fill, TruncToInt(x - info->m_cutMarginX), TruncToInt(y - info->m_cutMarginY),
                  TruncToInt(w + 2.0 * info->m_cutMarginX), TruncToInt(h + 2.0 * info->m_cutMarginY));
        return;
    }
    // The index counts along the inner contour in the cache, not along m_vertex. Only panels that
    // are not rectangles get here.
    if (info->m_cutVertex >= 0 && size_t(info->m_cutVertex) < inner.size()) {
        const CVector2<double> v = inner[size_t(info->m_cutVertex)];
        FullHeightLine(img, v.x);
        FullHeightLine(img, v.x + 1);
        FullWidthLine(img, v.y);
        FullWidthLine(img, v.y + 1);
    }
    const std::vector<CVector2<double>> area = CutArea(inner, info->m_cutMarginX, info->m_cutMarginY);
    if (area.empty()) return;
    CPolygonInfo polygon;
    polygon.antiAlias = polygon.overSample = antiAlias;
    FillPolygon(img, area, red, uint8_t(48), &polygon);
}

// Expects a cache that UpdateEdgeCache filled for this object with the same info. The slot matters
// to pictures only, which pass it on to the blits.
bool CMangaVector::RenderObjectMT(CImage32* img, const CRenderVectorInfo* info, CMangaVectorCache& cache,
                                  int slot) {
    CPolygonInfo polygon;
    polygon.antiAlias = polygon.overSample = ObjectAntiAlias(info, m_prop.m_aa);
    const TBpp32 c = m_prop.m_color;
    const uint8_t a = m_prop.m_alpha;
    switch (m_prop.m_type) {
    case VectorRect:
        if (m_rotation != 0.0 || m_prop.m_round) {
            FillPolygon(img, cache.m_outline, c, a, &polygon);
        } else {
            // The common case fills spans: exact edges, and no polygon to build.
            const CVector2<double> p = info->Map(m_box.x, m_box.y);
            CFillInfo<TBpp32> fill;
            // The object's opacity replaces the alpha of the colour, and the fill's own opacity
            // stays at 255 so that it is not applied twice. A fully opaque object can simply
            // overwrite the pixels.
            fill.op = a == 255 ? FillCopy : FillNormalDA;
            fill.opacity = 255;
            fill.color = c;
            fill.color.a = a;
            // Start rounded down and size rounded up: a box from 10.6 that is 2.5 wide fills 3
            // columns from 10, and one scaled to 0.2 still fills one.
            img->Fill(&fill, TruncToInt(std::floor(p.x)), TruncToInt(std::floor(p.y)),
                      TruncToInt(std::ceil(m_box.width * info->m_scaleX)),
                      TruncToInt(std::ceil(m_box.height * info->m_scaleY)));
        }
        break;
    case VectorEllipse:
        FillPolygon(img, cache.m_outline, c, a, &polygon);
        break;
    case VectorPolygon:
        if (m_prop.m_oddEven)
            FillPolygon(img, cache.m_outline, c, a, &polygon);
        else
            FillPolygonNZ(img, cache.m_outline, c, a, &polygon);
        break;
    case VectorLine:
    case VectorStroke:
        // These outlines may cross themselves where a stroke turns back; even-odd filling would
        // leave holes there.
        FillPolygonNZ(img, cache.m_outline, c, a, &polygon);
        break;
    case VectorFrame:
    case VectorFrameRect: {
        // Straight panel borders stay crisp whatever the layer asks.
        double x, y, w, h;
        if (m_prop.m_type == VectorFrameRect || IsRect(m_vertex, &x, &y, &w, &h))
            polygon.antiAlias = polygon.overSample = false;
        // Guides come first so that the frame's band is drawn over them.
        if (info->m_cutGuide) RenderCutGuides(img, info, cache, polygon.antiAlias);
        // Both contours go into one even-odd fill, so the inner edge cuts the panel out of the
        // band.
        FillPolygon(img, cache.m_contours, c, a, &polygon);
        break;
    }
    case VectorImage:
        RenderPicture(img, info, cache, slot);
        break;
    case VectorText:
        if (!info->m_skipText) RenderPicture(img, info, cache, slot);
        break;
    case VectorComic:
        // The guide has no geometry of its own: it frames its page.
        if (m_parent) DrawComicGuide(img, info, m_prop.m_comic, m_parent->width, m_parent->height, PageDpi());
        break;
    default: // 3D scenes draw in their own step
        break;
    }
    return true;
}

// Uses the object's own cache, so two threads must not call it on one object; workers run the two
// steps with caches of their own.
bool CMangaVector::RenderObject(CImage32* img, const CRenderVectorInfo* info) {
    // The result can be ignored: a stroke ruled out here has left its outline empty.
    UpdateEdgeCache(m_cache, img->width, img->height, info);
    return RenderObjectMT(img, info, m_cache, -1);
}

} // namespace kiln
