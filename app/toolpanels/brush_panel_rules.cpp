/*
 * Derives from the current tool which list the brush panel shows and whether it is faded, and
 * brings an active index into range.
 */
#include "app/toolpanels/brush_panel_rules.h"

#include "core/control/manga_tool.h"

#include <algorithm>

namespace kiln {

int BrushPanelMode(const CMangaTool& tool, bool selectPen) {
    if ((tool.IsSelect() || tool.IsBrushStamp()) && !selectPen) return kBrushModePatterns;
    if (tool.IsBrush() || selectPen) return kBrushModeBrushes;
    return -1;
}

bool BrushListFaded(const CMangaTool& tool) {
    return tool.IsBrushDot() || tool.IsBrushErase() || tool.IsBrushStamp();
}

int ClampActiveBrush(int active, int count) {
    // The empty list is answered first because std::clamp needs an upper bound not below the lower
    // one.
    return count <= 0 ? -1 : std::clamp(active, 0, count - 1);
}

} // namespace kiln
