/*
 * Converts between the text a user types or sees and the numbers behind it. Separators are swapped
 * for "." on the way in and back on the way out, so the parsers deal with one form only.
 */
#include "app/widgets/number_field.h"

#include "core/base/number_text.h"
#include "core/base/text_convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kiln {

namespace {

std::wstring Replaced(std::wstring text, wchar_t from, wchar_t to) {
    if (from != to) std::replace(text.begin(), text.end(), from, to);
    return text;
}

// Strips spaces only, not tabs. In "  12 " first is 2 and the last non-blank is 3, so 3 - 2 + 1 =
// 2 characters are kept.
std::string Trimmed(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) return {};
    return unicode_to_utf8(text.substr(first, text.find_last_not_of(L' ') - first + 1));
}

} // namespace

std::wstring CNumberText::Text() const {
    return Replaced(shown, m_separator, L'.');
}

void CNumberText::SetText(const std::wstring& text) {
    shown = Replaced(text, L'.', m_separator);
}

// On failure *value keeps what it held. With separator ',' both "1,5" and "1.5" read as 1.5.
bool ReadNumber(const std::wstring& text, wchar_t separator, double* value) {
    double number = 0.0;
    if (!ParseDouble(Trimmed(Replaced(text, separator, L'.')), number) || !std::isfinite(number))
        return false;
    *value = number;
    return true;
}

bool ReadInteger(const std::wstring& text, int* value) {
    return ParseInt(Trimmed(text), *value);
}

std::wstring FixedDecimals(double value, int decimals, wchar_t separator) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A result longer than the 64 characters of buffer, such as 1e70, gives an empty text.
    if (result.ec != std::errc()) return {};
    return Replaced(std::wstring(buffer, result.ptr), L'.', separator);
}

} // namespace kiln
