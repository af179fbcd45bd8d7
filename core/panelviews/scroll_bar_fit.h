#pragma once
// Fitting and clamping the vertical scroll bar of a list view's host. A list of n rows of h
// pixels in an area of c pixels needs a bar only when the rows are taller than the area; the bar
// then runs to n x h with a page of c + 1 (a bar over pixel content uses the page as it is). The
// clamps keep the position at most at the maximum minus the page, the last position at which
// the list's bottom row still meets the area's bottom, and leave a disabled bar alone.
#include "core/base/scroll_bar_field.h"

namespace kiln {

// n rows of h pixels shown in a c-pixel area: range 0..n x h, page c + 1, steps h / 3 and h,
// enabled; or position 0 and disabled when the rows fit (n x h equal to c included).
void FitScrollBar(CScrollBarField* bar, int n, int h, int c);
// Pixel content of extent pixels in a page of page pixels: range 0..extent, page as given,
// steps 16 and 32, enabled; or position 0 and disabled when it fits.
void FitScrollBar(CScrollBarField* bar, int page, int extent);
// The position; 0 without a bar.
int ScrollBarPos(const CScrollBarField* bar);
// The page the bar holds; 0 without a bar.
int ScrollBarNPage(const CScrollBarField* bar);
// An enabled bar past its maximum minus its page is pulled back there. Called after every
// fitting and every wheel step.
void ForceScrollBar(CScrollBarField* bar);
// An enabled bar takes min(pos, maximum - page), and never less than 0: scrolling to a computed
// position (a drag near the edge, the active row, a position stored with the document).
void ForceSetScrollBar(CScrollBarField* bar, int pos);

} // namespace kiln
