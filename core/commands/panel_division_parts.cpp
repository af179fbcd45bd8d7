/*
 * Converts gap settings to page pixels, hit-tests frame boxes, intersects a cut with a panel
 * outline and refreshes thumbnails. VectorMargins picks where the gaps come from, and both sources
 * convert through MarginPixels. Nothing is kept between calls except one constant set of default
 * preferences, used when the target has no system.
 */
#include "core/commands/panel_division_parts.h"

#include "core/base/units.h"
#include "core/control/manga_after.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_vector.h"
#include "core/geometry/line.h"

namespace kiln {

int MarginPixels(int value, bool millimetres, int dpi) {
    // Millimetres become centimetres first: 5 gives 0.5 cm, which Cm2PixelI converts at dpi; a
    // pixel value passes unchanged.
    return millimetres ? Cm2PixelI(value * 0.1, dpi) : value;
}

TDivMargins PreferenceMargins(const CMangaSystem& system, int dpi) {
    // Zero means millimetres here, while in ToolMargins it is 1, so the two tests must not be
    // swapped.
    const bool mm = system.frameMarginUnit == 0;
    return {MarginPixels(system.frameMarginX, mm, dpi), MarginPixels(system.frameMarginY, mm, dpi)};
}

TDivMargins ToolMargins(const CMangaControl& control, int dpi) {
    return {MarginPixels(control.divWidth, control.divWidthUnit == 1, dpi),
            MarginPixels(control.divHeight, control.divHeightUnit == 1, dpi)};
}

TDivMargins VectorMargins(const TCommandTarget& t, int dpi) {
    if (!t.control->divEnv) return ToolMargins(*t.control, dpi);
    static const CMangaSystem defaults;
    return PreferenceMargins(t.system ? *t.system : defaults, dpi);
}

int HitFrameRect(const CMangaLayer* layer, int x, int y) {
    if (!layer || !layer->TypeVector()) return -1;
    for (int i = 0; i < layer->vectors.count(); ++i) {
        const CMangaVector& object = *layer->vectors[i];
        if (object.m_prop.m_type == VectorFrameRect && object.m_box.Inside(x, y)) return i;
    }
    return -1;
}

std::vector<TFrameCrossing> OutlineCrossings(const CVector2d& a, const CVector2d& b,
                                             const std::vector<CVector2d>& outline) {
    std::vector<TFrameCrossing> crossings;
    const CLine cut(a, b);
    const int n = int(outline.size());
    for (int k = 0; k < n; ++k) {
        // The modulo closes the outline: with four vertices, edge 3 runs from vertex 3 back to
        // vertex 0.
        const CLine edge(outline[size_t(k)], outline[size_t((k + 1) % n)]);
        if (edge.IsHorizontal() && edge.IsVertical()) continue;
        CVector2d point;
        // The range tests keep only points that lie on both segments, not merely on their
        // extensions.
        if (cut.GetCrossPoint(edge, point) && cut.InRange(point) && edge.InRange(point))
            crossings.push_back({point, k});
    }
    return crossings;
}

void RefreshThumb(CMangaVector* object) {
    object->ResizeThumb();
    object->UpdateThumb();
}

void RefreshCutLayer(CMangaViewBase* view, CMangaLayer* layer) {
    layer->ResizeThumb();
    layer->ClearThumb();
    CMangaAfter::LayerEdit(view, layer);
}

} // namespace kiln
