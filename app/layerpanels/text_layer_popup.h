#pragma once
// Editing a text layer in the text style dialog: a face that is not installed is confirmed
// first; the dialog previews into the layer while it is open, and the layer is put back as it
// was whatever the answer; OK then records it as one "Edit Text" step and renders the new text.
#include "app/layerpanels/object_text_form.h"

#include <string>

namespace kiln {

class CMangaEngine;
class CMangaUndo;

// The dialog as the command sees it.
class CTextLayerDialog {
public:
    virtual ~CTextLayerDialog() = default;
    virtual CObjectTextForm& Form() = 0;
    // The warning about a missing face, with OK and Cancel; true for OK.
    virtual bool ConfirmMissingFace(const std::wstring& message) = 0;
    // The title of the next showing only; a stand-in without a window ignores it.
    virtual void SetCaption(const std::wstring& /*caption*/) {}
    // Modal, the controls as the form holds them, the memo shown and the preview running;
    // true for OK.
    virtual bool Exec() = 0;
};

// True when the layer took the new text (one step recorded). A text that cannot be rendered
// leaves the layer as it was and records nothing.
bool PopupTextLayer(CMangaEngine& page, CMangaUndo& undo, int index, CTextLayerDialog& dialog);

} // namespace kiln
