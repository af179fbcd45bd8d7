// The page rectangle a vector object covers and its box handles. Everything is computed in
// doubles and clamped to int at the end: sizes, zooms, widths and vertices may come from
// document files.
#include "core/engine/manga_core.h"
#include "core/engine/manga_vector.h"

#include "core/base/numeric.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// A rectangle in doubles; empty until the first point or box.
struct TRegion {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty = true;

    void Box(double x, double y, double w, double h) { *this = TRegion{x, y, x + w, y + h, false}; }
    // Adds the pixel the point lies in, its coordinates truncated toward zero.
    void AddPixel(double px, double py) {
        const double x = px == px ? std::trunc(px) : 0.0, y = py == py ? std::trunc(py) : 0.0;
        if (empty) {
            Box(x, y, 1, 1);
            return;
        }
        x0 = std::min(x0, x), y0 = std::min(y0, y);
        x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
    }
    void Widen(double dx, double dy) {
        if (empty) return;
        x0 -= dx, x1 += dx, y0 -= dy, y1 += dy;
    }
    NRECT Clamped() const {
        if (empty) return NRECT();
        return NRECT(TruncToInt(x0), TruncToInt(y0), TruncToInt(x1 - x0), TruncToInt(y1 - y0));
    }
};

template <class Points> TRegion PixelUnion(const Points& points) {
    TRegion r;
    for (const auto& p : points) r.AddPixel(p.x, p.y);
    return r;
}

} // namespace

int CMangaVector::PageDpi() const {
    return m_parent ? m_parent->Dpi() : CMangaCore::kDefaultDpi;
}

double CMangaVector::ImageScale() const {
    // A resolution of 0 or less (from a file) counts as the default.
    const int dpi = m_prop.m_dpi > 0 ? m_prop.m_dpi : CMangaCore::kDefaultDpi;
    return double(PageDpi()) / dpi;
}

NRECT CMangaVector::RegionRect() const {
    TRegion r;
    const NRECT& b = m_box;
    switch (m_prop.m_type) {
    case VectorRect:
    case VectorEllipse:
    case VectorFrameRect:
    case VectorText:
    case Vector3D:
        r.Box(b.x, b.y, b.width, b.height);
        break;
    case VectorImage: {
        const double k = ImageScale();
        const int repeatX = std::max(m_prop.m_repeatX, 1), repeatY = std::max(m_prop.m_repeatY, 1);
        r.Box(b.x, b.y, std::trunc(m_prop.m_zoomX * k * repeatX * b.width),
              std::trunc(b.height * repeatY * k * m_prop.m_zoomY));
        break;
    }
    case VectorPolygon:
        r = PixelUnion(m_vertex);
        // Rounded corners bulge out of the vertices' box.
        if (m_prop.m_round) r.Widen(std::trunc((r.x1 - r.x0) / 8), std::trunc((r.y1 - r.y0) / 8));
        break;
    case VectorLine:
        r = PixelUnion(m_vertex);
        r.Widen(m_prop.m_lineWidth, m_prop.m_lineWidth);
        break;
    case VectorFrame: // the band lies inside its polygon
        r = PixelUnion(m_vertex);
        break;
    case VectorStroke:
        r = PixelUnion(m_point);
        r.Widen(m_prop.m_lineWidth, m_prop.m_lineWidth);
        break;
    case VectorComic:
        if (m_parent) r.Box(0, 0, m_parent->width, m_parent->height);
        break;
    default:
        break;
    }
    NRECT out = r.Clamped();
    if (out.IsNull()) return NRECT(0, 0, 1, 1);
    if (out.width == 0) out.width = 1;
    if (out.height == 0) out.height = 1;
    return out;
}

void CMangaVector::RegionCenter(double* x, double* y) const {
    const NRECT r = RegionRect();
    *x = double(int64_t{r.x} + r.width / 2);
    *y = double(int64_t{r.y} + r.height / 2);
}

CVector2<double> CMangaVector::ShownBoxSize() const {
    CVector2<double> size(m_box.width, m_box.height);
    if (m_prop.m_type == VectorImage) {
        size.x *= m_prop.m_zoomX * ImageScale();
        size.y *= m_prop.m_zoomY * ImageScale();
    }
    return size;
}

CVector2<double> CMangaVector::RectVertex(int i) const {
    const double x = m_box.x, y = m_box.y;
    const CVector2<double> size = ShownBoxSize();
    const double w = size.x, h = size.y;
    switch (i) {
    case 0:
        return {x, y};
    case 1:
        return {x + w * 0.5, y};
    case 2:
        return {x + w, y};
    case 3:
        return {x + w, y + h * 0.5};
    case 4:
        return {x + w, y + h};
    case 5:
        return {x + w * 0.5, y + h};
    case 6:
        return {x, y + h};
    case 7:
        return {x, y + h * 0.5};
    default:
        return {0.0, 0.0};
    }
}

NRECT CMangaVector::RectVertexRect() const {
    const CVector2<double> size = ShownBoxSize();
    return NRECT(m_box.x, m_box.y, TruncToInt(size.x), TruncToInt(size.y));
}

} // namespace kiln
