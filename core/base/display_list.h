#pragma once
// The monitors' rectangles in virtual-desktop pixels, for checking that a restored window still
// lies on some display.
#include "core/base/nrect.h"

#include <vector>

namespace kiln {

class CDisplayList {
public:
    // Lists the monitors again through the installed system services (none without them).
    void ListUpDisplay();
    void AddDisplay(const NRECT& rect) { m_rects.push_back(rect); }
    int Num() const { return static_cast<int>(m_rects.size()); }
    // No range check: i must be below Num().
    const NRECT* Rect(int i) const { return &m_rects[i]; }
    // True when no monitor is known or one of them contains the point.
    bool IsInsideDisplay(int x, int y) const;

private:
    std::vector<NRECT> m_rects;
};

} // namespace kiln
