#include "app/layerpanels/layer_halftone_form.h"

#include "core/panelviews/manga_view_object.h"
#include "core/panelviews/panel_surface.h"

#include <algorithm>

namespace kiln {

bool CLayerHalftoneForm::Preview(CMangaLayer& layer) const {
    THalftoneType type = HalftoneNone;
    int lines = 0;
    if (!HalftoneFromControls(controls, &type, &lines)) return false;
    // The canvas draws the layer's toned image, so the preview retones it as well as the cells.
    layer.SetHalftone(type, lines, true);
    layer.UpdateHalftone();
    return true;
}

void CLayerHalftoneForm::DrawStrip(CImage32& surface, const CMangaLayer& layer) {
    CMangaViewObject::DrawHalftonePreview(surface, 0, 0, surface.width, surface.height, layer);
    const int r = std::max(surface.width - 1, 1), b = std::max(surface.height - 1, 1);
    DrawFrameEdges(&surface, 0, 0, r, b, Bpp32(0xFF000000), 128);
}

} // namespace kiln
