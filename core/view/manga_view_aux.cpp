/*
 * Sizes the ruler bands and stores the material button pictures.
 */
#include "core/view/manga_view_aux.h"

namespace kiln {

bool CMangaViewAux::ResizeRuler(int w, int h) {
    // Held in a local so a failure here cannot short-circuit the vertical resize.
    const bool horizontal = m_rulerH.Resize(w, kRulerBand);
    const bool vertical = m_rulerV.Resize(kRulerBand, h);
    return horizontal && vertical;
}

void CMangaViewAux::SetMaterialOpIcon(int index, const CImage32& icon) {
    if (index < 0 || index >= kMaterialIcons) return;
    m_materialIcons[size_t(index)].Copy(icon);
}

} // namespace kiln
