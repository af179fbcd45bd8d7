#pragma once
// Opening a layer's property dialog from the layer panel: the dialog edits the layer live; OK
// records the properties it had before as one "Layer Property" step and applies the name and
// the screen tone, Cancel puts every property back.
#include "app/layerpanels/layer_property_form.h"

#include <functional>

namespace kiln {

class CMangaEngine;
class CMangaUndo;

// The dialog as the command sees it.
class CLayerPropertyDialog {
public:
    virtual ~CLayerPropertyDialog() = default;
    virtual CLayerPropertyForm& Form() = 0;
    // Loads the layer into the form and the dialog's own controls.
    virtual void Load(CMangaLayer& layer, const CMangaEngine& page) = 0;
    // Modal; true for OK.
    virtual bool Exec() = 0;
};

// The update bits to refresh with; 0 when nothing was recorded. halftoneTimed hears the
// milliseconds a rebuilt screen tone took. Text layers are the text dialog's, not this one's.
int PopupLayerProperty(CMangaEngine& page, CMangaUndo& undo, int index, CLayerPropertyDialog& dialog,
                       const std::function<void(uint32_t ms)>& halftoneTimed = {});

} // namespace kiln
