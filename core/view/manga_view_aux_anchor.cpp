// Anchors of the canvas overlay: the handles and outlines of selected vector objects, the
// primitives the transform handles are drawn with, and the active layer's materials with their
// operation buttons. Everything lands in window pixels through the view's mapping, so it
// follows zoom, scroll, rotation and mirror.
#include "core/base/numeric.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_vector.h"
#include "core/geometry/catmull_rom.h"
#include "core/image/draw_line.h"
#include "core/image/opaque_colours.h"
#include "core/view/manga_view.h"

#include <cmath>
#include <cstdlib>

namespace kiln {

namespace {

constexpr TBpp32 kStripColour = Bpp32(0xFFFFFFFF);
constexpr int kActiveMaterialOpacity = 128;
constexpr int kOtherMaterialOpacity = 64;
constexpr uint8_t kDisabledButton = 64;
// The button strip sits this far left of the material's centre and below its lowest corner.
constexpr int kStripLeft = 60;
constexpr int kStripBelow = 5;

uint8_t Opacity(int opacity) {
    return uint8_t(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity);
}

// A black line, then a white one a pixel below it (flat) or to its right (steep); the shift is
// chosen from (dx, dy).
void DoubleLine(CImage32* image, double x1, double y1, double x2, double y2, double dx, double dy,
                int opacity) {
    const uint8_t o = Opacity(opacity);
    DrawLine(image, x1, y1, x2, y2, kBlack, o);
    const bool flat = std::fabs(dx) > std::fabs(dy);
    const double sx = flat ? 0.0 : 1.0, sy = flat ? 1.0 : 0.0;
    DrawLine(image, x1 + sx, y1 + sy, x2 + sx, y2 + sy, kWhite, o);
}

// The points a vector object's handles sit on, as the handle hit tests find them: the eight
// box handles of the box kinds, the vertices of polygons, panels and lines, the points of a
// stroke.
CPointList HandlePoints(const CMangaVector& object) {
    CPointList points;
    switch (object.m_prop.m_type) {
    case VectorRect:
    case VectorEllipse:
    case VectorFrameRect:
    case VectorImage:
    case VectorText:
    case Vector3D:
        for (int i = 0; i < CMangaVector::RectVertexMax(); ++i) points.push_back(object.RectVertex(i));
        break;
    case VectorPolygon:
    case VectorFrame:
    case VectorLine:
        points = object.m_vertex;
        break;
    case VectorStroke:
        for (const CStrokePoint& p : object.m_point) points.push_back({p.x, p.y});
        break;
    default:
        break;
    }
    return points;
}

// Kinds whose handles are joined by lines: paths whose drawn shape is not their handle polygon
// (a rounded polygon's curve, a line, a stroke). Boxes and panels show their outline themselves.
bool JoinsHandles(const CMangaVector& object) {
    switch (object.m_prop.m_type) {
    case VectorPolygon:
        return object.m_prop.m_round;
    case VectorLine:
    case VectorStroke:
        return true;
    default:
        return false;
    }
}

CVector2<double> Middle(const CVector2<double>& a, const CVector2<double>& b) {
    return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

CVector2<double> Floor(const CVector2<double>& p) {
    return {std::floor(p.x), std::floor(p.y)};
}

} // namespace

void CMangaViewAux::DrawAnchorLineA(CImage32* image, double x1, double y1, double x2, double y2,
                                    int opacity) const {
    double ax = 0, ay = 0, bx = 0, by = 0;
    m_view->ImageToClient(x1, y1, &ax, &ay);
    m_view->ImageToClient(x2, y2, &bx, &by);
    DoubleLine(image, ax, ay, bx, by, bx - ax, by - ay, opacity);
}

void CMangaViewAux::DrawAnchorBox(CImage32* image, int x, int y, bool inverted) const {
    image->Fill(x - 2, y - 2, 6, 6, inverted ? kWhite : kBlack);
    image->Fill(x - 1, y - 1, 4, 4, inverted ? kBlack : kWhite);
}

void CMangaViewAux::DrawAnchorRect(CImage32* image, double x, double y, bool highlighted) const {
    double cx = 0, cy = 0;
    m_view->ImageToClient(x, y, &cx, &cy);
    DrawAnchorBox(image, TruncToInt(cx), TruncToInt(cy), highlighted);
}

void CMangaViewAux::DrawAnchorLineCatA(CImage32* image, const CPointList& points, int opacity) const {
    if (points.size() < 2) return;
    if (points.size() == 2) {
        DrawAnchorLineA(image, points[0].x, points[0].y, points[1].x, points[1].y, opacity);
        return;
    }
    CPointList mapped;
    mapped.reserve(points.size());
    for (const CVector2<double>& p : points) {
        CVector2<double> c;
        m_view->ImageToClient(p.x, p.y, &c.x, &c.y);
        mapped.push_back(c);
    }
    CPointList curve;
    CCatmullRom::CreateStroke(mapped, curve);
    // One shift for the whole curve, from its ends on the page.
    const double dx = points.back().x - points.front().x, dy = points.back().y - points.front().y;
    for (size_t i = 1; i < curve.size(); ++i)
        DoubleLine(image, curve[i - 1].x, curve[i - 1].y, curve[i].x, curve[i].y, dx, dy, opacity);
}

void CMangaViewAux::DrawAnchor(CImage32* image, const CMangaVector* object, bool several) const {
    const CPointList points = HandlePoints(*object);
    if (points.empty()) return;
    if (JoinsHandles(*object))
        for (size_t i = 1; i < points.size(); ++i)
            DrawAnchorLine(image, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    for (const CVector2<double>& p : points) DrawAnchorRect(image, p.x, p.y, several);
    if (object->m_prop.m_type == VectorFrame)
        for (size_t i = 0; i < points.size(); ++i) {
            const CVector2<double> m = Middle(points[i], points[(i + 1) % points.size()]);
            DrawAnchorRect(image, m.x, m.y, several);
        }
}

void CMangaViewAux::DrawAnchor(CImage32* image, const CMangaLayer* layer) const {
    if (!layer || !layer->TypeVector()) return;
    const auto& objects = layer->vectors;
    if (objects.empty() || !objects.active_item()) return;
    const bool several = objects.selected_count() > 1;
    for (int i = 0; i < objects.count(); ++i)
        if (objects.selected(i)) DrawAnchor(image, objects[i], several);
}

void CMangaViewAux::DrawAnchorMaterial(CImage32* image, const CMangaLayer* layer) {
    if (!layer || !layer->materials.Exists() || !MangaTool()->IsPath()) return;
    const auto& list = layer->materials.materials;
    const auto line = [&](const CVector2<double>& a, const CVector2<double>& b, int opacity) {
        const CVector2<double> fa = Floor(a), fb = Floor(b);
        DrawAnchorLineA(image, fa.x, fa.y, fb.x, fb.y, opacity);
    };
    const auto box = [&](const CVector2<double>& p) {
        const CVector2<double> f = Floor(p);
        DrawAnchorRect(image, f.x, f.y, false);
    };
    for (int i = 0; i < list.count(); ++i) {
        const CMangaLayerOverlayData& material = *list[i];
        const bool active = i == list.active();
        const int opacity = active ? kActiveMaterialOpacity : kOtherMaterialOpacity;
        if (material.kind == MaterialFramePoly) {
            const CPointList& polygon = material.polygon;
            for (size_t k = 0; k < polygon.size(); ++k)
                line(polygon[k], polygon[(k + 1) % polygon.size()], opacity);
            if (!active) continue;
            for (const CVector2<double>& p : polygon) box(p);
            for (size_t k = 0; k < polygon.size(); ++k)
                box(Middle(polygon[k], polygon[(k + 1) % polygon.size()]));
            continue;
        }
        CVector2<double> corner[4];
        material.GetCoordinate(&corner[0], &corner[1], &corner[2], &corner[3]);
        for (int k = 0; k < 4; ++k) line(corner[k], corner[(k + 1) % 4], opacity);
        if (active)
            for (const CVector2<double>& p : material.GetCoordinate8()) box(p);
    }

    const CMangaLayerOverlayData* active = list.active_item();
    if (!active) return;
    const CVector2<double> centre = Floor(active->GetCenterCoordinate());
    const CVector2<double> bottom = Floor(active->GetBottomCoordinate());
    double cx = 0, by = 0;
    m_view->ImageToClient(centre.x, bottom.y, &cx, &by);
    m_materialStrip.Set(TruncToInt(cx - kStripLeft), TruncToInt(by + kStripBelow),
                        kMaterialIcons * kMaterialIcon, kMaterialIcon);
    image->Fill(m_materialStrip.x, m_materialStrip.y, m_materialStrip.width, m_materialStrip.height,
                kStripColour);
    const CMangaEngine* page = m_view->Page();
    const bool image0 = active->kind == MaterialBitmap;
    const bool enabled[kMaterialIcons] = {image0, page && page->CanMaterialUpper(),
                                          page && page->CanMaterialLower(), true, !image0};
    for (int i = 0; i < kMaterialIcons; ++i)
        image->Blt(m_materialStrip.x + kMaterialIcon * i, m_materialStrip.y, &m_materialIcons[size_t(i)],
                   enabled[i] ? uint8_t(255) : kDisabledButton);
}

} // namespace kiln
