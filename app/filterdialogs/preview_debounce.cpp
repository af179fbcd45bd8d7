#include "app/filterdialogs/preview_debounce.h"

namespace kiln {

bool CPreviewDebounce::Tick(uint32_t now, int position, bool previewChecked) {
    // Unsigned difference: right across the wrap of the millisecond tick.
    if (!previewChecked || now - m_moved <= m_quiet || position == m_previewed) return false;
    m_previewed = position;
    return true;
}

} // namespace kiln
