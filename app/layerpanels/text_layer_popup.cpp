/*
 * Runs the text style dialog on one text layer, with the layer itself as the preview surface. A
 * copy taken before the dialog restores it afterwards, and only an accepted text that renders is
 * kept and recorded.
 */
#include "app/layerpanels/text_layer_popup.h"

#include "core/engine/font_list.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/text/message_catalogue.h"

namespace kiln {

bool PopupTextLayer(CMangaEngine& page, CMangaUndo& undo, int index, CTextLayerDialog& dialog) {
    CMangaLayer* layer = page.LayerAt(index);
    if (!layer || layer->type != LayerText) return false;
    CObjectTextForm& form = dialog.Form();
    if (!form.Fonts().FontExists(layer->text.font) &&
        !dialog.ConfirmMissingFace(S(MsgMissingFontQuestion) + L"\n\n" + layer->text.font))
        return false;
    form.UpdateFontList();
    form.GetStyle(*layer);
    form.controls.memoVisible = true;
    form.controls.previewEnabled = true;
    CMangaLayer before;
    before.Copy(layer, &page);
    const bool ok = dialog.Exec();
    // The preview wrote into the layer; it goes back to what it was before anything else.
    layer->Copy(&before, &page);
    if (!ok) return false;
    form.SetStyle(*layer, true);
    if (!UpdateText(layer, layer->text)) {
        layer->Copy(&before, &page);
        return false;
    }
    // Recorded only now that the text has rendered, and from the copy, because the layer already
    // holds the new text.
    undo.PushUndoLayer(&before, index, "Edit Text");
    page.Edit();
    return true;
}

} // namespace kiln
