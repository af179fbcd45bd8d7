#pragma once
// The one conversion between the program's std::wstring (one wchar_t per code point) and the
// library's UTF-16 wide_string. Code points above U+FFFF become surrogate pairs; a surrogate
// pair coming from UTF-16 joins into one code point. A lone surrogate keeps its value both
// ways, so any wide_string survives the round trip.
#include "charset/bbl_term.h"

#include <string>

namespace babel {

// A wchar_t that is no code point (above U+10FFFF, or negative) becomes "?".
wide_string wide_to_utf16(const std::wstring& text);
std::wstring utf16_to_wide(const wide_string& text);

} // namespace babel
