#pragma once
// The value label of an effect-line dialog's width slider: the full width of a line's thick end
// (position x 0.25 x 2 pixels) in pixels and in millimetres at the page's resolution, both with
// two decimals: 33 at 600 dpi shows "16.50 px / 0.70 mm".
#include <string>

namespace kiln {

std::wstring LineWidthText(int position, int dpi);

} // namespace kiln
