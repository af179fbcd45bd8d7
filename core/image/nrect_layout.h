#pragma once
// The integer rectangle record {x, y, width, height}; all four zero is the null rectangle.
// Only the layout lives here: the blit parameters carry one and the rectangle blit grows it.

namespace kiln {

struct NRECT {
    int x, y, width, height;
};

} // namespace kiln
