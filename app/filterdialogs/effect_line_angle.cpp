/*
 * Parses typed degrees strictly, converts them to radians, and turns a point in the arrow box into
 * whole degrees.
 */
#include "app/filterdialogs/effect_line_angle.h"

#include "core/base/numeric.h"

#include <charconv>
#include <numbers>

namespace kiln {

int AngleDegrees(const std::wstring& text) {
    std::string narrow;
    for (const wchar_t c : text) {
        // Rejected before the cast to char, which could otherwise turn a wide character into a
        // digit.
        if (c > 0x7F) return 0;
        narrow += char(c);
    }
    const char* begin = narrow.data();
    // A leading plus is a sign as well.
    if (!narrow.empty() && narrow[0] == '+' && narrow.size() > 1 && narrow[1] != '-') ++begin;
    int degrees = 0;
    const auto [end, error] = std::from_chars(begin, narrow.data() + narrow.size(), degrees);
    // Trailing text or an overflowing number gives 0: "12a" stops before the end.
    return error == std::errc() && end == narrow.data() + narrow.size() ? degrees : 0;
}

double AngleRadians(const std::wstring& text) {
    return AngleDegrees(text) / 360.0 * 2 * std::numbers::pi;
}

int DragAngle(int x, int y, int width, int height) {
    return int(Atan3(y - height / 2, x - width / 2) * 180 / std::numbers::pi);
}

} // namespace kiln
