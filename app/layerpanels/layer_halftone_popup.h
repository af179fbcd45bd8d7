#pragma once
// The screen tone of an 8-bit layer set in the halftone dialog: the dialog previews on the layer
// itself while it is open; a changed tone on OK is one "Layer Property (Halftone)" step, anything
// else puts the tone back as it was.
#include "app/layerpanels/layer_halftone_form.h"

namespace kiln {

class CMangaEngine;
class CMangaUndo;

// The dialog as the command sees it.
class CLayerHalftoneDialog {
public:
    virtual ~CLayerHalftoneDialog() = default;
    virtual CLayerHalftoneForm& Form() = 0;
    // Modal, the controls as the form holds them; true for OK.
    virtual bool Exec() = 0;
};

// The update bits to refresh with; 0 when nothing was recorded. Only 8-bit layers have a tone.
int PopupLayerHalftone(CMangaEngine& page, CMangaUndo& undo, int index, CLayerHalftoneDialog& dialog);

} // namespace kiln
