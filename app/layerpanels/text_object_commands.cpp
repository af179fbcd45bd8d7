/*
 * Adds and edits text objects on the active vector layer through the modal text style dialog.
 * While the dialog is open its preview may write into a real object on the layer, so each command
 * first undoes that, by removing the placeholder or copying the old object back, and only then
 * records and applies the accepted style. A single text that fails to render is rolled back
 * together with its undo step; among several, the failing ones keep their old style and the shared
 * step stays.
 */
#include "app/layerpanels/text_object_commands.h"

#include "app/layerpanels/object_commands.h"
#include "core/control/wait_cursor.h"
#include "core/engine/font_list.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_vector.h"
#include "core/text/message_catalogue.h"

namespace kiln {

namespace {

// The placeholder that takes the preview while a new text is typed: active, alone selected,
// and in no record.
CMangaVector* AddPlaceholder(CMangaEngine& page, CMangaLayer& layer, int index, int x, int y, bool aa) {
    CMangaVector* placeholder = page.AddVector(&layer, index);
    if (!placeholder) return nullptr;
    placeholder->m_prop.m_aa = aa;
    placeholder->SetText(S(MsgEditingText));
    UpdateText(placeholder, placeholder->m_text);
    placeholder->SetOffset(x, y);
    return placeholder;
}

// The selected texts restyled, each keeping its lines; a text that cannot be rendered keeps
// its old style with its old picture.
void RestyleSelectedTexts(CMangaEngine& page, CMangaLayer& layer, const CObjectTextForm& form) {
    for (int i = 0; i < layer.vectors.count(); ++i) {
        CMangaVector* object = layer.vectors.get(i);
        if (!layer.vectors.selected(i) || object->m_prop.m_type != VectorText) continue;
        CMangaVector before;
        before.Copy(object, &page);
        // Passing false leaves the lines and the name alone, and an empty memo then does not stop
        // the write.
        form.SetStyle(*object, false);
        if (!UpdateText(object, object->m_text)) object->Copy(&before, &page);
    }
}

} // namespace

bool AddTextObject(CMangaEngine& page, CMangaUndo& undo, int x, int y, const TNewTextStyle& style,
                   CTextLayerDialog& dialog) {
    CMangaLayer* layer = ActiveVectorLayer(page);
    if (!layer || layer->vectors.full()) return false;
    CObjectTextForm& form = dialog.Form();
    // Noted before the placeholder becomes active, so that taking it back can return to the object
    // that was active before.
    const int previous = layer->vectors.active();
    const int index = layer->VectorAddIndex();
    CMangaVector* placeholder = nullptr;
    {
        // The block ends the wait cursor before the dialog opens.
        const CWaitCursor wait;
        form.UpdateFontList();
        form.controls.aa = style.aa;
        form.controls.memoVisible = true;
        form.controls.memo.clear();
        form.controls.previewEnabled = true;
        form.controls.textColor = style.textColor;
        form.controls.edgeColor = style.edgeColor;
        form.UpdateColumnCheck();
        dialog.SetCaption(S(MsgAddTextObjectTitle));
        placeholder = AddPlaceholder(page, *layer, index, x, y, style.aa);
        if (!placeholder) return false;
    }
    const bool ok = dialog.Exec();
    // The placeholder's index is looked up again rather than assumed. It goes even on OK, since
    // the real object is added afresh below and that one alone enters the undo record.
    TakeBackObject(*layer, layer->vectors.index_of(placeholder), previous);
    if (!ok || form.controls.memo.empty()) return false;

    CMangaVector* object = page.AddVector(layer, index);
    if (!object) return false;
    // The step is pushed before rendering, so a text that then fails must drop it as well as the
    // object.
    if (!undo.PushUndoVectorAdd(page.ActiveIndex(), index, "Vector (Add Text)")) {
        TakeBackObject(*layer, index, previous);
        return false;
    }
    object->m_prop.m_aa = form.controls.aa;
    object->SetText(form.controls.memo.front());
    form.SetStyle(*object, true);
    if (!UpdateText(object, object->m_text)) {
        undo.DropNewest();
        TakeBackObject(*layer, index, previous);
        return false;
    }
    object->SetOffset(x, y);
    layer->OnUpdate();
    page.Edit();
    return true;
}

bool PopupTextObject(CMangaEngine& page, CMangaUndo& undo, int index, CTextLayerDialog& dialog) {
    CMangaLayer* layer = ActiveVectorLayer(page);
    CMangaVector* object = layer ? layer->vectors.get(index) : nullptr;
    if (!object || object->m_prop.m_type != VectorText) return false;
    CObjectTextForm& form = dialog.Form();
    if (!form.Fonts().FontExists(object->m_text.font) &&
        !dialog.ConfirmMissingFace(S(MsgMissingFontQuestion) + L"\n\n" + object->m_text.font))
        return false;
    const bool multi = layer->vectors.selected_count() > 1;
    CMangaVector before;
    {
        const CWaitCursor wait;
        before.Copy(object, &page);
        form.UpdateFontList();
        form.GetStyle(*object);
        // The preview restyles the active text; it must never reach one that is not put back.
        form.controls.previewEnabled = !multi && layer->vectors.active() == index;
        form.controls.memoVisible = !multi;
        if (multi) form.controls.memo.clear();
        dialog.SetCaption(S(multi ? MsgEditTextObjectsTitle : MsgEditTextObjectTitle));
    }
    const bool ok = dialog.Exec();
    // The preview wrote into the object; it goes back to what it was before anything else.
    if (!multi) object->Copy(&before, &page);
    if (!ok) return false;

    const CWaitCursor wait;
    const int layerIndex = page.ActiveIndex();
    if (multi) {
        // One step covers the whole layer because several objects may change, and it must be taken
        // before the first is restyled.
        if (!undo.PushUndoLayer(layer, layerIndex, "Vector Property")) return false;
        RestyleSelectedTexts(page, *layer, form);
    } else {
        // The step is taken while the object holds its old text again, before SetStyle overwrites
        // it.
        if (!undo.PushUndoVector(object, layerIndex, index, "Vector Property")) return false;
        form.SetStyle(*object, true);
        if (!UpdateText(object, object->m_text)) {
            object->Copy(&before, &page);
            undo.DropNewest();
            return false;
        }
    }
    layer->OnUpdate();
    page.Edit();
    return true;
}

} // namespace kiln
