#include "app/layerpanels/layer_halftone_popup.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_update.h"

namespace kiln {

int PopupLayerHalftone(CMangaEngine& page, CMangaUndo& undo, int index, CLayerHalftoneDialog& dialog) {
    CMangaLayer* layer = page.LayerAt(index);
    if (!layer || layer->type != Layer8bpp) return 0;
    CLayerHalftoneForm& form = dialog.Form();
    form.Load(*layer);
    const TMangaLayerProp saved = layer->prop;
    const bool ok = dialog.Exec();
    THalftoneType type = HalftoneNone;
    int lines = 0;
    // OK with an unchanged tone, or a line count that is not a number, records nothing.
    if (ok && HalftoneFromControls(form.controls, &type, &lines) &&
        (type != saved.halftoneType || lines != saved.halftoneLine)) {
        undo.PushUndoLayerProp(index, saved, "Layer Property (Halftone)");
        layer->SetHalftone(type, lines, true);
        layer->UpdateHalftone();
        page.Edit();
        return muCanvasResize | muObjectResize | muNaviResize;
    }
    // The preview retoned the layer: its own tone comes back, toned image and all.
    layer->SetHalftone(saved.halftoneType, saved.halftoneLine, true);
    layer->UpdateHalftone();
    return 0;
}

} // namespace kiln
