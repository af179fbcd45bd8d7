/*
 * Keeps the cell sizes in range, and equal while linked, and notes the time of each input.
 */
#include "app/filterdialogs/filter_mosaic_settings.h"

#include <algorithm>

namespace kiln {

void CMosaicSettings::SetWidth(int width, uint32_t now) {
    m_width = std::clamp(width, kMinSize, kMaxSize);
    if (linked) m_height = m_width;
    m_debounce.Moved(now);
}

void CMosaicSettings::SetHeight(int height, uint32_t now) {
    m_height = std::clamp(height, kMinSize, kMaxSize);
    if (linked) m_width = m_height;
    m_debounce.Moved(now);
}

int CMosaicSettings::PreviewSize(int size, double scale) {
    // Size 5 at scale 0.5 gives 2; size 2 at 0.25 would give 0, so 1 is used.
    return std::max(int(size * scale), 1);
}

} // namespace kiln
