#include "core/view/manga_view_aux.h"

namespace kiln {

bool CMangaViewAux::ResizeRuler(int w, int h) {
    const bool horizontal = m_rulerH.Resize(w, kRulerBand);
    const bool vertical = m_rulerV.Resize(kRulerBand, h);
    return horizontal && vertical;
}

} // namespace kiln
