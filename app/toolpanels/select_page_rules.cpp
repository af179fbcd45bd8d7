#include "app/toolpanels/select_page_rules.h"

#include "core/control/manga_tool.h"

namespace kiln {

TSelectPageEnables SelectPageEnables(const CMangaTool& tool, bool round, int wandType, bool gapTicked) {
    TSelectPageEnables e;
    e.oddEven = tool.IsSelectPolygon() || tool.IsSelectRope();
    e.aspectCenter = tool.IsSelectRect() || tool.IsSelectEllipse();
    e.round = tool.IsSelectPolygon() || tool.IsSelectRect();
    // Square corners are never smoothed.
    e.antiAlias = !(tool.IsSelectRect() && !round);
    // The current selection only counts against the merged image.
    e.wandRef = wandType == 0;
    e.wandGapLevel = gapTicked;
    return e;
}

} // namespace kiln
