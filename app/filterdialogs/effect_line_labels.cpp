#include "app/filterdialogs/effect_line_labels.h"

#include "core/base/units.h"

#include <charconv>

namespace kiln {

namespace {

// Fixed notation with two decimals in the C locale, whatever locale Qt has set.
std::wstring Fixed2(double value) {
    char text[48];
    const auto end = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 2).ptr;
    return std::wstring(text, end);
}

} // namespace

std::wstring LineWidthText(int position, int dpi) {
    const double px = position * 0.25 * 2;
    return Fixed2(px) + L" px / " + Fixed2(Pixel2Cm(px, dpi) * 10) + L" mm";
}

} // namespace kiln
