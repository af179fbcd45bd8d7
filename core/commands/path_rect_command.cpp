/*
 * Selects vector objects in up to three steps: those with an anchor inside the band, then the top
 * one under the band's corner, then the one with the nearest anchor. Anchors are compared in
 * client pixels, the corner in image coordinates. The selection flags in the layer's object list
 * carry the result from step to step and decide whether the next one runs, so the order matters.
 */
#include "core/commands/path_rect_command.h"

#include "core/commands/command_frame.h"
#include "core/control/manga_event.h"
#include "core/control/manga_view_base.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_event_lock.h"
#include "core/engine/manga_layer.h"

#include <cmath>

namespace kiln {

namespace {

// Start value of the nearest-anchor search; an anchor farther away than this never replaces index
// 0.
constexpr double kFar = 999999.0;

// The drawing cache's anchors of the object, rebuilt at page scale: an object the view never
// drew on its own has them too.
std::vector<CVector2d> Anchors(CMangaVector& object, const CMangaEngine& page) {
    CRenderVectorInfo info;
    info.m_scaleX = info.m_scaleY = 1.0;
    info.m_anchors = true;
    object.UpdateEdgeCache(object.m_cache, page.width, page.height, &info);
    return object.Anchor2();
}

// The point lies on the same side of every edge (a zero on either): inside a convex outline.
bool SameSideOfEveryEdge(const std::vector<CVector2d>& outline, CVector2d p) {
    bool left = false, right = false;
    for (size_t i = 0; i < outline.size(); ++i) {
        const CVector2d& a = outline[i];
        const CVector2d& b = outline[(i + 1) % outline.size()];
        const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // For the square (0,0), (10,0), (10,10), (0,10), the point (5,5) gives 50 on each edge;
        // (15,5) gives 50 on the first and -50 on the second, so it is outside.
        left = left || cross > 0;
        right = right || cross < 0;
    }
    return !(left && right);
}

bool HitByPoint(const CMangaVector& object, CVector2d p) {
    const TMangaVectorProp& prop = object.m_prop;
    // Floor keeps negative coordinates in their own pixel: -0.5 becomes -1, where a plain cast
    // would give 0.
    const int x = int(std::floor(p.x)), y = int(std::floor(p.y));
    if (prop.TypeFillRect() || prop.m_type == Vector3D) return object.m_box.Inside(x, y);
    if (prop.m_type == VectorImage || prop.m_type == VectorText) return object.RectVertexRect().Inside(x, y);
    if (prop.m_type == VectorPolygon || prop.m_type == VectorFrame)
        return object.m_vertex.size() >= 3 && SameSideOfEveryEdge(object.m_vertex, p);
    return false;
}

template <class List> void SelectOnly(List& list, int index) {
    list.clear_selection();
    list.set_active(index);
    list.set_selected(index, true);
}

} // namespace

void EventPathRect(CMangaEvent* event, int x, int y, int w, int h, int mode) {
    if (EventLocked()) return;
    // x moves before w changes sign: x 100 with w -30 becomes x 70 with w 30.
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    const TCommandTarget t = CommandTarget(event);
    if (!t.page || !t.layer || !t.view || !t.layer->TypeVector() || t.layer->vectors.empty()) return;
    auto& objects = t.layer->vectors;
    const bool toggle = mode == 2;
    if (mode == 0) {
        bool anyVisible = false;
        for (int i = 0; i < objects.count(); ++i) anyVisible = anyVisible || objects[i]->m_prop.m_visible;
        // Returning before the clear keeps the old selection when every object is hidden.
        if (!anyVisible) return;
        objects.clear_selection();
    }

    // The band: objects with an anchor inside it, from the top down; the nearest anchor to its
    // centre remembered.
    const NRECT band(x, y, w, h);
    const double centreX = x + w / 2, centreY = y + h / 2;
    int nearest = 0;
    double nearestDistance = kFar;
    for (int i = objects.count() - 1; i >= 0; --i) {
        for (const CVector2d& anchor : Anchors(*objects[i], *t.page)) {
            double cx, cy;
            t.view->ImageToClient(anchor.x, anchor.y, &cx, &cy);
            const double distance = std::hypot(cx - centreX, cy - centreY);
            // Measured before the band test, so an object outside the band can still become the
            // fallback.
            if (distance < nearestDistance) nearestDistance = distance, nearest = i;
            if (!band.Inside(int(cx), int(cy))) continue;
            objects.set_selected(i, toggle ? !objects.selected(i) : true);
            if (objects.selected(i)) objects.set_active(i);
            objects.select_adjust();
            // One caught anchor is enough; in toggle mode a second one would flip the object back.
            break;
        }
    }
    // Mode 1 goes on to the corner test even after the band caught something.
    if (objects.selected_count() > 0 && mode != 1) return;

    // The corner: the top object under it.
    CVector2d corner;
    t.view->ClientToImage(x, y, &corner.x, &corner.y);
    for (int i = objects.count() - 1; i >= 0; --i) {
        if (!HitByPoint(*objects[i], corner)) continue;
        objects.set_selected(i, true);
        objects.set_active(i);
        objects.select_adjust();
        break;
    }
    if (objects.selected_count() == 0) SelectOnly(objects, nearest);
}

} // namespace kiln
