// The first drawing step of a vector object: its geometry as outlines in output pixels, and
// its editing anchors in page pixels.
#include "core/base/numeric.h"
#include "core/engine/manga_vector.h"
#include "core/geometry/bezier_brush.h"
#include "core/geometry/shape.h"

#include <algorithm>
#include <cmath>

namespace kiln {
namespace {

// Order and count are kept, so entry i of the result is still vertex i of the object.
std::vector<CVector2<double>> MapAll(const std::vector<CVector2<double>>& points,
                                     const CRenderVectorInfo* info) {
    std::vector<CVector2<double>> out;
    out.reserve(points.size());
    for (const CVector2<double>& p : points) out.push_back(info->Map(p.x, p.y));
    return out;
}

// A frame's band lies inside its polygon and is never thinner than one output pixel.
std::vector<std::vector<CVector2<double>>> FrameBand(const std::vector<CVector2<double>>& polygon,
                                                     double width) {
    CShape2 band;
    band.Frame(polygon, std::max(width, 1.0), true);
    // The contours are a member of band, so a plain return would copy them; the move hands over
    // their buffers.
    return std::move(band.contours);
}

} // namespace

// Writes only to the cache, which lets several workers run it on one object. The outlines are
// cleared first, so a reused cache carries nothing over from the object before. It returns false
// only for a rotated stroke above or below the output, and then no anchors are added either.
bool CMangaVector::UpdateEdgeCache(CMangaVectorCache& cache, int width, int height,
                                   const CRenderVectorInfo* info) const {
    cache.m_outline.clear();
    cache.m_contours.clear();
    if (info->m_anchors) cache.m_anchor.clear();
    const double w = m_box.width * info->m_scaleX, h = m_box.height * info->m_scaleY;
    const CVector2<double> corner = info->Map(m_box.x, m_box.y);
    // The shape builders are given centres. A box at x 10, 20 wide, at scale 2 without offset has
    // its corner at 20, w = 40 and cx = 40.
    const double cx = corner.x + w * 0.5, cy = corner.y + h * 0.5;
    // The width follows the horizontal scale alone, also when m_scaleY differs.
    const double lineWidth = m_prop.m_lineWidth * info->m_scaleX;
    CShape shape;
    switch (m_prop.m_type) {
    case VectorRect:
        if (m_prop.m_round)
            shape.RoundRect(cx, cy, w, h, m_rotation, m_prop.m_roundRate);
        else
            shape.Rect(cx, cy, w, h, m_rotation);
        cache.m_outline = std::move(shape.vertex);
        break;
    case VectorEllipse:
        shape.Ellipse(cx, cy, w, h, m_rotation);
        cache.m_outline = std::move(shape.vertex);
        break;
    case VectorFrameRect: {
        const double x0 = m_box.x, y0 = m_box.y, x1 = x0 + m_box.width, y1 = y0 + m_box.height;
        cache.m_contours = FrameBand(MapAll({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, info), lineWidth);
        break;
    }
    case VectorPolygon:
        if (m_prop.m_round) {
            CBezierPath path;
            path.CreateShape(MapAll(m_vertex, info), m_prop.m_roundRate);
            path.ExportVertex(cache.m_outline);
        } else {
            cache.m_outline = MapAll(m_vertex, info);
        }
        break;
    case VectorLine:
        shape.NLine(MapAll(m_vertex, info), lineWidth);
        cache.m_outline = std::move(shape.vertex);
        break;
    case VectorFrame:
        cache.m_contours = FrameBand(MapAll(m_vertex, info), lineWidth);
        break;
    case VectorStroke:
        if (!UpdateStrokeOutline(cache, width, height, info)) return false;
        break;
    default: // pictures, comic guides and scenes have no outline of their own
        break;
    }
    if (info->m_anchors) PushAnchors(cache, info);
    return true;
}

// A variable-width outline along a smooth path through the points. Strokes far outside the
// output build nothing: a page holds thousands of them and a zoomed view shows few.
bool CMangaVector::UpdateStrokeOutline(CMangaVectorCache& cache, int width, int height,
                                       const CRenderVectorInfo* info) const {
    const double u = m_prop.m_lineWidth * info->m_scaleX * 0.5;
    if (m_point.empty()) return true;
    // This test looks at the vertical span only and ends with false, while the test further down
    // uses both axes and ends with true. With u = 5, a stroke whose lowest point maps to y = -6
    // reaches -1 and is dropped.
    if (m_rotation != 0.0) {
        double top = INFINITY, bottom = -INFINITY;
        for (const CStrokePoint& p : m_point) {
            const double y = info->Map(p.x, p.y).y;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        if (bottom + u < 0 || top - u > height) return false;
    }
    CPointList points;
    std::vector<double> pressures;
    points.reserve(m_point.size());
    pressures.reserve(m_point.size());
    NRECT reach;
    for (const CStrokePoint& p : m_point) {
        points.push_back(info->Map(p.x, p.y));
        // Without pressure each point counts as 1.0, the full half width u.
        pressures.push_back(m_prop.m_pressure ? p.pressure : 1.0);
        reach.Add(TruncToInt(points.back().x), TruncToInt(points.back().y));
    }
    const NRECT view(0, 0, width, height);
    // The extra pixel makes up for the truncation of u and of the coordinates: a half width of 2.5
    // extends by 1 + 2 = 3.
    reach.Extend(1, 1);
    reach.Extend(TruncToInt(u), TruncToInt(u));
    reach.GetAnd(reach, view);
    // Nothing reaches the output, so the outline stays empty, but true lets the caller still
    // collect the anchors.
    if (reach.IsNull()) return true;
    CBezierBrush path;
    path.SetViewRect(&view);
    std::vector<bool> corners;
    path.CreateStroke2(points, 1.0, corners);
    // A lone sharp corner narrows to the minimum width, so turns stay crisp.
    for (size_t i = 1; i + 1 < pressures.size() && i + 1 < corners.size(); ++i)
        if (corners[i] && !corners[i - 1] && !corners[i + 1]) pressures[i] = 0.0;
    // With u = 5, a minimum of 0.2 and pressure 0.5 the half width is 5 x (0.2 + 0.8 x 0.5) = 3; a
    // corner set to 0 above gets 5 x 0.2 = 1.
    path.ExportBrushPressure(&cache.m_outline, u, m_prop.m_minWidth, pressures);
    return true;
}

// Appends only; UpdateEdgeCache has emptied the list before.
void CMangaVector::PushAnchors(CMangaVectorCache& cache, const CRenderVectorInfo* info) const {
    const CVector2<double> move(info->m_moveX, info->m_moveY);
    auto& out = cache.m_anchor;
    switch (m_prop.m_type) {
    case VectorRect:
    case VectorEllipse:
    case VectorFrameRect:
    case VectorImage:
    case VectorText:
    case Vector3D:
        // The index runs one past the last handle and wraps to handle 0, which closes the ring.
        for (int i = 0; i <= RectVertexMax(); ++i) out.push_back(RectVertex(i % RectVertexMax()) + move);
        break;
    case VectorPolygon:
    case VectorFrame:
    case VectorLine:
        for (const CVector2<double>& p : m_vertex) out.push_back(p + move);
        // Closed kinds repeat their first vertex, a line stays open. The emptiness test guards
        // front().
        if (m_prop.m_type != VectorLine && !m_vertex.empty()) out.push_back(m_vertex.front() + move);
        break;
    case VectorStroke:
        for (const CStrokePoint& p : m_point) out.push_back(CVector2<double>(p.x, p.y) + move);
        break;
    default:
        break;
    }
}

// Returns the n anchors of the object's own cache followed by n midpoints, the last one between
// the last anchor and the first. Anchors (0,0), (10,0), (10,10) add (5,0), (10,5), (5,5).
std::vector<CVector2<double>> CMangaVector::Anchor2() const {
    std::vector<CVector2<double>> out = m_cache.m_anchor;
    const size_t n = m_cache.m_anchor.size();
    for (size_t i = 0; i < n; ++i) {
        // The references point into m_cache, not into out, whose storage may move as it grows.
        const CVector2<double>&a = m_cache.m_anchor[i], &b = m_cache.m_anchor[(i + 1) % n];
        out.push_back({(a.x + b.x) * 0.5, (a.y + b.y) * 0.5});
    }
    return out;
}

} // namespace kiln
