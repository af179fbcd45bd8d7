/*
 * Converts between code points held in wchar_t and UTF-16 by surrogate arithmetic, with no state
 * kept between calls.
 */
#include "charset/wide_text.h"

#include <cstdint>

namespace babel {

static_assert(sizeof(wchar_t) == 4, "std::wstring is expected to hold one code point per wchar_t");

wide_string wide_to_utf16(const std::wstring& text) {
    wide_string units;
    units.reserve(text.size());
    for (const wchar_t ch : text) {
        // A negative wchar_t becomes a large unsigned value here and so ends in the "?" branch.
        const auto cp = static_cast<uint32_t>(ch);
        if (cp <= 0xFFFF) {
            units += static_cast<char16_t>(cp);
        } else if (cp <= 0x10FFFF) {
            // U+1F600 less 0x10000 is 0xF600: its top ten bits, 0x3D, give 0xD83D and the low ten,
            // 0x200, give 0xDE00.
            units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            units += bbl_term::broken_wchar;
        }
    }
    return units;
}

std::wstring utf16_to_wide(const wide_string& text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t unit = text[i];
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                          text[i + 1] <= 0xDFFF;
        if (pair) {
            // The ++i also steps over the low surrogate, so the loop does not read it a second
            // time.
            wide += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00));
        } else {
            wide += static_cast<wchar_t>(unit);
        }
    }
    return wide;
}

} // namespace babel
