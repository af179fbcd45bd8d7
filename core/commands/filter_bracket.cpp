/*
 * Brackets a filter run: the first half records the pixels at risk, the second compacts the
 * layer's store and refreshes the same area. Nothing is carried between the halves; each resolves
 * the target again and recomputes the rectangle, so the active layer and the selection must stay
 * unchanged while the filter runs.
 */
#include "core/commands/filter_bracket.h"

#include "core/commands/command_frame.h"
#include "core/control/manga_after.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_layer_resample.h"

namespace kiln {

namespace {

// What the filter may change, layer pixels.
NRECT FilterRect(const TCommandTarget& t) {
    const NRECT selected = SelectionRect(t.select);
    return selected.IsNull() ? NRECT(0, 0, t.layer->Width(), t.layer->Height())
                             : PageToLayer(selected, *t.layer);
}

} // namespace

bool EventFilterBefore(CMangaEvent* event, const std::string& label) {
    const TCommandTarget t = CommandTarget(event);
    // With no raster store there is nothing to record, which counts as success.
    if (!t.layer || !t.layer->TypeBitmap()) return true;
    return PushPixelRecord(t.undo, *t.layer, FilterRect(t), t.index, label);
}

void EventFilterAfter(CMangaEvent* event) {
    const TCommandTarget t = CommandTarget(event);
    if (!t.layer || !t.layer->TypeBitmap()) return;
    // The guard above leaves 1-bit as the default case.
    switch (t.layer->type) {
    case Layer32bpp:
        OptimizeAll(t.layer->img32);
        break;
    case Layer8bpp:
        OptimizeAll(t.layer->img8);
        break;
    default:
        OptimizeAll(t.layer->img1);
        break;
    }
    const NRECT r = FilterRect(t);
    CMangaAfter::LayerEdit(t.view, t.layer, r.x, r.y, r.width, r.height);
}

} // namespace kiln
