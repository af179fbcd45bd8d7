/*
 * Turns the current brush or tool into enable flags and the text of a box into a number, without
 * touching a widget. Both text functions return false and leave the output as it was when the text
 * cannot be read, so a caller can keep its last value.
 */
#include "app/toolpanels/option_page_rules.h"

#include "app/widgets/number_field.h"
#include "core/brush/brush_info.h"
#include "core/control/manga_tool.h"

#include <algorithm>
#include <cstdint>

namespace kiln {

TBrushPageEnables BrushPageEnables(const CBrushInfo& brush) {
    return {brush.DitherEnabled(), brush.correction == -1};
}

TFillPageEnables FillPageEnables(const CMangaTool& tool, bool round, bool gapTicked) {
    TFillPageEnables e;
    e.width = tool.IsFillLine() || tool.IsFillFrame() || tool.IsFillFrameRect();
    e.round = tool.IsFillPolygon() || tool.IsFillRect();
    e.aspectCenter = tool.IsFillRect() || tool.IsFillEllipse() || tool.IsFillFrameRect();
    // Square corners are never smoothed.
    e.antiAlias = !(tool.IsFillRect() && !round);
    e.oddEven = tool.IsFillPolygon();
    e.gapLevel = tool.IsFill() && gapTicked;
    return e;
}

bool TypedPosition(const std::wstring& text, int low, int high, int* position) {
    int value = 0;
    if (!ReadInteger(text, &value)) return false;
    *position = std::clamp(value, low, high);
    return true;
}

bool SteppedWidth(const std::wstring& text, bool up, int* width) {
    int value = 0;
    if (!ReadInteger(text, &value)) return false;
    // Widened to 64 bits so that a step up from INT32_MAX cannot overflow before the clamp; a step
    // down from 1 gives 0 and comes back as 1.
    const int64_t stepped = int64_t(value) + (up ? 1 : -1);
    *width = int(std::clamp<int64_t>(stepped, 1, INT32_MAX));
    return true;
}

} // namespace kiln
