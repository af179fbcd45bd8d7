/*
 * Runs one property edit from load to refresh. The dialog may change layer->prop while Exec runs,
 * so form.saved holds the old state for both Cancel and the undo record.
 */
#include "app/layerpanels/layer_property_popup.h"

#include "core/base/tick.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_update.h"

namespace kiln {

int PopupLayerProperty(CMangaEngine& page, CMangaUndo& undo, int index, CLayerPropertyDialog& dialog,
                       const std::function<void(uint32_t ms)>& halftoneTimed) {
    CMangaLayer* layer = page.LayerAt(index);
    if (!layer || layer->type == LayerText) return 0;
    CLayerPropertyForm& form = dialog.Form();
    dialog.Load(*layer, page);
    form.saved = layer->prop;
    if (!dialog.Exec()) {
        layer->prop = form.saved;
        layer->OnUpdate();
        return 0;
    }
    // Recorded before the name and tone are applied, and from form.saved, since layer->prop may
    // already hold live edits.
    undo.PushUndoLayerProp(index, form.saved, "Layer Property");
    layer->prop.name = form.Controls().name;
    form.ControlToProp(layer->prop, layer->type == LayerFolder);
    THalftoneType type = HalftoneNone;
    int lines = 0;
    // A line count that is not a number keeps the tone; the other properties still apply.
    if (form.HalftoneFromControls(&type, &lines) &&
        (type != form.saved.halftoneType || lines != form.saved.halftoneLine)) {
        // Reached when the tone differs from the saved one, so an unchanged screen costs no
        // rebuild.
        const uint32_t start = NTick();
        layer->SetHalftone(type, lines, true);
        layer->UpdateHalftone();
        if (halftoneTimed) halftoneTimed(NTick() - start);
    }
    page.Edit();
    return muCanvasResize | muObjectResize | muNaviResize;
}

} // namespace kiln
