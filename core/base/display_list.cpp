/*
 * Replaces the remembered monitors with the current ones and tests points against them; clearing
 * comes first, so without services every point then counts as inside.
 */
#include "core/base/display_list.h"

#include "core/base/system_services.h"

#include <algorithm>

namespace kiln {

void CDisplayList::ListUpDisplay() {
    m_rects.clear();
    if (CSystemServices* services = SystemServices()) m_rects = services->Monitors();
}

bool CDisplayList::IsInsideDisplay(int x, int y) const {
    return m_rects.empty() ||
           std::any_of(m_rects.begin(), m_rects.end(), [&](const NRECT& r) { return r.Inside(x, y); });
}

} // namespace kiln
