/*
 * Turns ints, doubles, booleans and bytes into text and back, with to_chars and from_chars doing
 * the decimal work. The wide versions widen the narrow result character by character, which works
 * because it is plain ASCII. The parsers fill a local first, so the caller's value changes only
 * once the whole text was accepted.
 */
#include "core/base/number_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace kiln {
namespace {

// Enough for any double in fixed notation with up to 32 decimals.
constexpr size_t kNumberBufferSize = 400;
// The largest double has 309 digits before the point; with sign, point and 32 decimals that is 343
// characters, which fits the buffer. Raising this limit means checking kNumberBufferSize again.
constexpr int kMaxFixedDecimals = 32;

std::wstring WidenAscii(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

template <class... Format> std::string FormatDouble(double value, Format... format) {
    char buffer[kNumberBufferSize];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    return std::string(buffer, result.ptr);
}

// Truncation toward zero that saturates instead of overflowing (NaN gives 0).
int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// from_chars takes no "+"; the files may hold one.
std::string_view WithoutPlus(std::string_view text) {
    // A plus before another sign stays, so that from_chars refuses "+-5" instead of reading -5. A
    // lone "+" stays and is refused too.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string IntToString(int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::wstring IntToStringN(int value) {
    return WidenAscii(IntToString(value));
}

std::string DoubleToString(double value) {
    return FormatDouble(value, std::chars_format::general, 6);
}

std::string DoubleToString(double value, int digits) {
    // The fixed form stops at kMaxFixedDecimals anyway; capping the count first also keeps a
    // count near INT_MAX from overflowing the loops below.
    digits = std::min(digits, kMaxFixedDecimals);
    const int whole = TruncateToInt(value);
    const double fraction = std::fabs(value - whole);
    // Ends at a tenth of the last decimal's unit: with 2 digits it is about 0.001, so 2.0004
    // becomes "2" while 2.004 goes on. A negative count leaves it at 1, which any fraction in int
    // range is below.
    double limit = 1.0;
    if (digits >= 0) {
        for (int i = 0; i <= digits; ++i) limit *= 0.1;
    }
    if (fraction < limit) return IntToString(whole);
    double scale = 10.0;
    // Looks for the shortest exact form: 1.5 times 10 is the whole number 15, so one decimal is
    // enough. Products beyond the int range saturate and stop matching, and NaN never matches, so
    // both reach the last line.
    for (int i = 1; i < digits; ++i, scale *= 10.0) {
        const double scaled = scale * value;
        if (static_cast<double>(TruncateToInt(scaled)) == scaled) {
            return FormatDouble(value, std::chars_format::fixed, i);
        }
    }
    return FormatDouble(value, std::chars_format::fixed, digits < 0 ? 0 : digits);
}

std::wstring DoubleToStringN(double value) {
    return WidenAscii(FormatDouble(value, std::chars_format::general, 17));
}

std::wstring DoubleToStringN(double value, int digits) {
    return WidenAscii(DoubleToString(value, digits));
}

bool ParseInt(std::string_view text, int& value) {
    text = WithoutPlus(text);
    int parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

bool ParseDouble(std::string_view text, double& value) {
    text = WithoutPlus(text);
    double parsed = 0.0;
    // The default format also takes exponents, "inf" and "nan", so the parsed value need not be
    // finite.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

std::string BoolToString(bool value) {
    return value ? "true" : "false";
}

bool ToBool(std::string_view text) {
    return text == "true";
}

bool ToBool(std::string_view text, bool fallback) {
    if (text == "true") return true;
    if (text == "false") return false;
    return fallback;
}

std::string IntToHexStr(unsigned char value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    return {kDigits[value >> 4], kDigits[value & 15]};
}

std::string IntToHexStr(const void* data, int count) {
    std::string text;
    if (count <= 0) return text;
    const auto* bytes = static_cast<const unsigned char*>(data);
    text.reserve(static_cast<size_t>(count) * 2);
    for (int i = 0; i < count; ++i) text += IntToHexStr(bytes[i]);
    return text;
}

std::string NumToHexStr(uint32_t value, int width) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value & 15]);
        value >>= 4;
    } while (value != 0);
    const int wanted = width < 32 ? width : 32;
    // The signed comparison keeps a negative width from becoming a huge count. 255 with width 4
    // gives "00FF".
    if (wanted > static_cast<int>(text.size())) text.insert(0, wanted - text.size(), '0');
    return text;
}

bool IsHexStr(std::string_view text) {
    for (char c : text) {
        if (HexDigitValue(c) < 0) return false;
    }
    return true;
}

uint32_t HexStrToNum(std::string_view text) {
    uint32_t sum = 0;
    const size_t n = text.size();
    for (size_t p = 0; p < n; ++p) {
        const size_t shift = 4 * (n - 1 - p);
        const int digit = HexDigitValue(text[p]);
        // Shifting a 32-bit value by 32 or more is undefined, so digits left of the last eight are
        // skipped. "1F" has shifts 4 and 0 and gives 16 + 15 = 31.
        if (shift < 32 && digit > 0) sum += static_cast<uint32_t>(digit) << shift;
    }
    return sum;
}

} // namespace kiln
