#include "core/view/vector_display_cache.h"

#include "core/base/numeric.h"
#include "core/base/units.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/view/manga_view.h"
#include "core/view/repaint_geometry.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// The object moves with the layer being dragged: it is selected in its layer, its layer is
// linked to the active layer, or the active layer is a folder holding its layer.
bool MovesWithDrag(const CMangaEngine& page, int index, int object) {
    const CMangaLayer* layer = page.LayerAt(index);
    const CMangaLayer* active = page.ActiveLayer();
    if (layer->vectors.selected(object)) return true;
    if (!active) return false;
    if (layer->group != -1 && layer->group == active->group) return true;
    return active->type == LayerFolder && page.BelongFolder(index, active->id);
}

// The panel-division margins in display pixels, shown while an object is dragged.
void FrameMargins(const CMangaSystem& system, int dpi, double s, int* width, int* height) {
    if (system.frameMarginUnit == 1) {
        *width = TruncToInt(system.frameMarginX * s);
        *height = TruncToInt(system.frameMarginY * s);
        return;
    }
    *width = TruncToInt(Cm2Pixel(system.frameMarginX / 10.0 * s, dpi)) + 1;
    *height = TruncToInt(Cm2Pixel(system.frameMarginY / 10.0 * s, dpi)) + 1;
}

// A scene's vanishing points come back in pixels of the box it was rendered into; they go to
// page pixels, where the 3D ruler reads them.
void ScenePointsToPage(CMangaVector& object, double s) {
    const CVector2<double> at = object.m_scenePos, scroll = object.m_sceneScroll;
    for (CVector2<double>& p : object.m_scene->VanishingPoints())
        p = {(p.x - scroll.x) / s + at.x, (p.y - scroll.y) / s + at.y};
}

} // namespace

void UpdateVectorCache(CMangaView& view, int index) {
    CMangaEngine* page = view.Page();
    CMangaLayer* layer = page ? page->LayerAt(index) : nullptr;
    if (!layer || layer->type != LayerVector) return;
    auto& objects = layer->vectors;
    for (int i = 0; i < objects.count(); ++i) objects[i]->m_cache.m_anchor.clear();
    if (!layer->prop.visible) return;
    CImage32& image = layer->vectorCache;
    if (!layer->VectorVisible()) {
        image.Resize(1, 1);
        image.Fill(Bpp32(0));
        return;
    }

    UpdateRenderScales(view);
    const TRepaintPlacement& placement = view.Placement();
    const double s = view.Info().MipInfo().mipScale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    UVShownCoord(view, &x0, &y0, &x1, &y1, view.Info().OfsX() / placement.mz,
                 view.Info().OfsY() / placement.mz, true);
    NRECT rect(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    if (view.Info().Zoom() < 1.0) rect.Align(std::max(TruncToInt(1.0 / s), 1));
    view.Placement().vectorCacheX = rect.x;
    view.Placement().vectorCacheY = rect.y;
    image.Resize(TruncToInt(rect.width * s), TruncToInt(rect.height * s));
    image.Fill(Bpp32(0));

    CRenderVectorInfo base;
    base.m_offsetX = -rect.x * s;
    base.m_offsetY = -rect.y * s;
    base.m_scaleX = base.m_scaleY = s;
    base.m_aaMode = layer->prop.aa;
    base.m_anchors = view.Aux().HandleDisplay();
    if (view.VectorEdit())
        FrameMargins(view.System(), page->Dpi(), s, &base.m_cutMarginX, &base.m_cutMarginY);
    const double moveX = std::floor(layer->MovingX() + 0.5), moveY = std::floor(layer->MovingY() + 0.5);
    const bool activeLayer = index == page->ActiveIndex();
    for (int i = 0; i < objects.count(); ++i) {
        CMangaVector* object = objects[i];
        if (!object->m_prop.m_visible) continue;
        CRenderVectorInfo info = base;
        if (MovesWithDrag(*page, index, i)) {
            info.m_moveX = moveX;
            info.m_moveY = moveY;
        }
        if (view.VectorEdit() && activeLayer && i == objects.active()) {
            info.m_cutGuide = true;
            info.m_cutVertex = view.VectorEditHandle();
        }
        // Only a scene drawn now holds fresh points; converting older ones again would move them.
        if (object->RenderObject(&image, &info) && object->m_prop.m_type == Vector3D && object->m_scene)
            ScenePointsToPage(*object, s);
    }
}

void UpdateCanvas(CMangaView& view, int index) {
    if (index != -1) return UpdateVectorCache(view, index);
    const CMangaEngine* page = view.Page();
    for (int i = 0; page && i < page->LayerCount(); ++i) UpdateVectorCache(view, i);
}

} // namespace kiln
