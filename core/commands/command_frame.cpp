/*
 * Collects what a command works on from its event, and answers what commands need to know before
 * they touch pixels: whether a layer may be written, where the selection lies, and where a page
 * rectangle falls in a layer's store. A page rectangle goes through PageToLayer before
 * PushPixelRecord, which hands it on to the undo of the store itself.
 */
#include "core/commands/command_frame.h"

#include "core/control/manga_event.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_view_base.h"
#include "core/control/select_limits.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"

namespace kiln {

TCommandTarget CommandTarget(CMangaEvent* event) {
    TCommandTarget t;
    t.view = event->View();
    t.undo = event->Undo();
    t.control = event->Control();
    t.system = event->System();
    t.tool = event->Tool();
    t.align = event->Align();
    t.pressInProgress = event->Mouse().pressed;
    t.page = event->Page();
    // Without a page, index, layer and select keep their initial values, so callers test page
    // first.
    if (!t.page) return t;
    t.index = t.page->ActiveIndex();
    t.layer = t.page->LayerAt(t.index);
    t.select = t.page->ActiveSelect();
    return t;
}

bool LayerWritable(const CMangaEngine& page, int index) {
    const CMangaLayer* layer = page.LayerAt(index);
    return layer && layer->prop.visible && !page.LayerLocked(index);
}

NRECT SelectionRect(const CMangaSelect* select) {
    return select && SelectLimits(select->m_image) ? select->m_image.AllocatedRect() : NRECT();
}

NRECT PageToLayer(NRECT r, const CMangaLayer& layer) {
    // A null rectangle stays unshifted. Otherwise page x 30 on a layer offset by 10 becomes 20,
    // and x 4 becomes -6.
    if (r.IsNull()) return r;
    r.x -= layer.OfsX();
    r.y -= layer.OfsY();
    return r;
}

bool PushPixelRecord(CMangaUndo* undo, const CMangaLayer& layer, const NRECT& r, int index,
                     const std::string& label) {
    switch (layer.type) {
    case Layer32bpp:
        return undo->PushUndoRect(layer.img32, &r, index, label);
    case Layer8bpp:
        return undo->PushUndoRect(layer.img8, &r, index, label);
    case Layer1bpp:
        return undo->PushUndoRect(layer.img1, &r, index, label);
    default:
        // True here means nothing was recorded, so a caller must not drop the newest record on the
        // strength of it.
        return true;
    }
}

std::vector<int> SelectedLayers(const CMangaEngine& page) {
    std::vector<int> indexes;
    for (int i = 0; i < page.LayerCount(); ++i)
        if (page.layers.selected(i)) indexes.push_back(i);
    return indexes;
}

} // namespace kiln
