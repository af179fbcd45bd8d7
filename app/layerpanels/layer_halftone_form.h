#pragma once
// The plain half of the halftone dialog: the screen-tone controls of an 8-bit layer, the preview
// that retones the layer (its cells and the toned image the canvas draws) as the artist types,
// and the strip that shows how the tone renders grey levels.
#include "app/layerpanels/halftone_controls.h"
#include "core/engine/manga_layer.h"
#include "core/image/image32.h"

namespace kiln {

class CLayerHalftoneForm {
public:
    // The controls show the layer's screen tone.
    void Load(const CMangaLayer& layer) { controls = HalftoneControlsOf(layer.prop); }
    // The line and kind choices take input only while the tone is on.
    bool CombosEnabled() const { return controls.checked; }
    // The controls' tone into the layer's cells and toned image; false, the layer untouched,
    // when the line count is not a whole number.
    bool Preview(CMangaLayer& layer) const;
    // A white-to-black ramp in the layer's tone (plain without one) in a half-opaque black frame.
    static void DrawStrip(CImage32& surface, const CMangaLayer& layer);

    THalftoneControls controls;
};

} // namespace kiln
