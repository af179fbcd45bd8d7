/*
 * Finds which handle, vertex, edge or object lies under the pointer. OnAnchor gathers the anchors
 * of the selected visible objects with AnchorsOf, measures them with NearToAnchor, asks
 * FindInsertion about the active object's edges, and tries the objects' bodies with Contains when
 * no vertex was hit. Anchors are kept in page pixels and converted to window pixels for measuring,
 * so the reach on screen does not change with the zoom. OnAnchorMaterial applies the same distance
 * test to the active material's handles.
 */
#include "core/control/anchor_hit.h"

#include "core/control/anchor_info.h"
#include "core/control/manga_event.h"
#include "core/control/manga_view_base.h"
#include "core/control/transform_hit.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/geometry/point_list.h"

#include <cmath>

namespace kiln {

namespace {

// point is in page pixels. object marks a handle that stands for the whole object rather than a
// vertex, and edge marks the middle of a panel edge.
struct TAnchor {
    CVector2d point;
    bool object = false;
    bool edge = false;
};

// The anchors of one object in hit-test order, page pixels.
std::vector<TAnchor> AnchorsOf(const CMangaVector& object) {
    std::vector<TAnchor> out;
    const TMangaVectorProp& prop = object.m_prop;
    if (prop.MovableVertexRect() || prop.m_type == VectorImage || prop.m_type == VectorText) {
        // Box handles of images and text are reported as object hits, those of the other types in
        // this branch as vertex hits.
        const bool moves = prop.m_type == VectorImage || prop.m_type == VectorText;
        for (int i = 0; i < CMangaVector::RectVertexMax(); ++i)
            out.push_back({object.RectVertex(i), moves, false});
    } else if (prop.TypePolygon()) {
        for (const CVector2d& v : object.m_vertex) out.push_back({v, false, false});
        if (prop.m_type == VectorFrame) {
            const size_t n = object.m_vertex.size();
            // The middles follow the vertices, so index n + j is the middle of edge j. With 4
            // vertices, anchor 6 lies between vertices 2 and 3, and anchor 7 between 3 and 0.
            for (size_t j = 0; j < n; ++j)
                out.push_back({(object.m_vertex[j] + object.m_vertex[(j + 1) % n]) * 0.5, false, true});
        }
    } else if (prop.m_type == VectorStroke) {
        for (const CStrokePoint& p : object.m_point) out.push_back({{p.x, p.y}, false, false});
    }
    return out;
}

// p is a page point; the box tests cut it to whole pixels, the polygon test uses it as it is. A
// type without a branch here has no inside and can be hit only by its anchors.
bool Contains(const CMangaVector& object, CVector2d p) {
    const TMangaVectorProp& prop = object.m_prop;
    if (prop.TypeFillRect() || prop.m_type == Vector3D) return object.m_box.Inside(int(p.x), int(p.y));
    if (prop.m_type == VectorImage || prop.m_type == VectorText)
        return object.RectVertexRect().Inside(int(p.x), int(p.y));
    if ((prop.m_type == VectorPolygon || prop.m_type == VectorFrame) && object.m_vertex.size() >= 3)
        return InsideConvex(object.m_vertex, p);
    return false;
}

// The edge of the active object nearest to the pointer where a vertex could go.
void FindInsertion(CMangaEvent* event, const CMangaVector& object, int x, int y, CAnchorInfo* info) {
    const TMangaVectorProp& prop = object.m_prop;
    CPointList points;
    bool closed = false;
    if (prop.TypePolygon()) {
        points = object.m_vertex;
        // A line stays open, so the stretch from its last vertex back to the first takes no new
        // vertex.
        closed = prop.m_type != VectorLine;
    } else if (prop.m_type == VectorStroke) {
        for (const CStrokePoint& p : object.m_point) points.emplace_back(p.x, p.y);
    } else {
        return;
    }
    // Converts the local copy in place; the object's own vertices stay in page pixels.
    for (CVector2d& p : points) event->View()->ImageToClient(p.x, p.y, &p.x, &p.y);
    int edge = -1;
    double fx = 0.0, fy = 0.0;
    const double d = NearestPos(points, closed, x, y, edge, fx, fy);
    // Written as a negated comparison so that a distance that is not a number is rejected too.
    if (edge < 0 || !(d < event->AnchorRadius())) return;
    info->addPoint = true;
    info->insertIndex = edge;
    // The nearest point was found in window pixels but is stored in page pixels, like the vertices
    // it would join.
    event->View()->ClientToImage(fx, fy, &info->insertPoint.x, &info->insertPoint.y);
}

} // namespace

// *dist is written even when the result is false. The limit itself is outside: with a radius of 8,
// a distance of exactly 8 misses.
bool NearToAnchor(CMangaEvent* event, double x, double y, double px, double py, double* dist) {
    double cx, cy;
    event->View()->ImageToClient(px, py, &cx, &cy);
    *dist = std::hypot(cx - x, cy - y);
    return event->AnchorRadius() > *dist;
}

// The flags are cleared first, but anchorIndex and insertIndex keep earlier values, so callers
// must look at the flags before using them. An insertion spot alone sets addPoint and still
// returns false.
bool OnAnchor(CMangaEvent* event, int x, int y, CAnchorInfo* info) {
    info->vertex = info->addPoint = info->object = info->midpoint = false;
    info->layerIndex = info->objectIndex = -1;
    CMangaEngine* page = event->Page();
    const int l = page && page->LayerCount() ? page->ActiveIndex() : -1;
    const CMangaLayer* layer = page ? page->LayerAt(l) : nullptr;
    if (!layer || !layer->TypeVector()) return false;
    const auto& list = layer->vectors;
    const int active = list.count() ? list.active() : -1;
    double best = 99999999.0;
    bool found = false;
    // Runs from the last object to the first, and only a strictly smaller distance replaces the
    // best, so at equal distance the object later in the list wins.
    for (int i = list.count() - 1; i >= 0; --i) {
        const CMangaVector& object = *list[i];
        if (!list.selected(i) || !object.m_prop.m_visible) continue;
        const std::vector<TAnchor> anchors = AnchorsOf(object);
        for (size_t k = 0; k < anchors.size(); ++k) {
            double d = 0.0;
            if (!NearToAnchor(event, x, y, anchors[k].point.x, anchors[k].point.y, &d) || !(d < best))
                continue;
            info->layerIndex = l;
            info->objectIndex = active;
            info->anchorIndex = int(k);
            info->vertex = !anchors[k].object;
            info->object = anchors[k].object;
            info->midpoint = anchors[k].edge;
            found = true;
            best = d;
        }
        if (i == active) FindInsertion(event, object, x, y, info);
    }
    if (!info->vertex) {
        CVector2d p;
        event->View()->ClientToImage(x, y, &p.x, &p.y);
        for (int i = list.count() - 1; i >= 0; --i) {
            const CMangaVector& object = *list[i];
            if (!object.m_prop.m_visible || !Contains(object, p)) continue;
            // The first visible object under the pointer, counted from the end of the list,
            // decides: an unselected one hides the selected ones before it.
            if (!list.selected(i)) break;
            info->object = true;
            return true;
        }
    }
    // Close to a vertex its edges are usually within reach as well; the vertex takes precedence
    // over inserting a new one.
    if (info->vertex) info->addPoint = false;
    // With two or more objects selected, a vertex hit stands for the objects as a whole.
    if (list.selected_count() >= 2 && info->vertex) {
        info->vertex = false;
        info->object = true;
    }
    return found;
}

int OnAnchorMaterial(CMangaEvent* event, int x, int y) {
    const CMangaEngine* page = event->Page();
    const CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    const CMangaLayerOverlayData* material = layer ? layer->materials.materials.active_item() : nullptr;
    if (!material) return -1;
    std::vector<CVector2d> handles;
    if (material->kind == MaterialBitmap || material->kind == MaterialFrameRect) {
        handles = material->GetCoordinate8();
    } else if (material->kind == MaterialFramePoly) {
        const size_t n = material->polygon.size();
        handles = material->polygon;
        // Edge middles come after the corners: with 5 corners, handle 7 lies between corners 2 and
        // 3.
        for (size_t k = 0; k < n; ++k)
            handles.push_back((material->polygon[k] + material->polygon[(k + 1) % n]) * 0.5);
    }
    for (size_t i = 0; i < handles.size(); ++i) {
        double d = 0.0;
        // Takes the first handle within reach, not the nearest, so a polygon's corner wins over an
        // edge middle.
        if (NearToAnchor(event, x, y, handles[i].x, handles[i].y, &d)) return int(i);
    }
    return -1;
}

} // namespace kiln
