#include "app/filterdialogs/radius_text.h"

#include <charconv>

namespace kiln {

std::wstring RadiusText(double radius) {
    if (radius >= 10) return std::to_wstring(static_cast<long long>(radius));
    // Fixed notation in the C locale, whatever locale Qt has set.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof(text), radius, std::chars_format::fixed, 1).ptr;
    return std::wstring(text, end);
}

} // namespace kiln
