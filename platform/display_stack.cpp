/*
 * Appends entries until 32 are held and works out the union afresh on each call, so no stored
 * rectangle can go stale.
 */
#include "platform/display_stack.h"

namespace kiln {

void CDisplayStack::Push(CImageViewWin32* view, int x, int y, int width, int height) {
    if (Size() < kCapacity) m_entries.push_back({view, x, y, width, height});
}

NRECT CDisplayStack::Rect() const {
    NRECT all;
    for (const TDisplayStack& e : m_entries) all.Add(NRECT(e.x, e.y, e.width, e.height));
    return all;
}

} // namespace kiln
