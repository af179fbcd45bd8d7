/*
 * Converts paths between the bytes the disk uses and the wide text the program holds, and between
 * that text and its settings form. PathBytesText and PathTextBytes are the core pair, sharing one
 * escape range for bytes that are not valid UTF-8. PathSetting goes through PathTextBytes and
 * switches to a percent-encoded URL when escapes are present. PathFromSetting undoes this through
 * FileUrlBytes and ends in PathBytesText. Nothing here keeps state between calls.
 */
#include "core/base/path_text.h"

#include "core/base/utf8.h"

#include <algorithm>

namespace kiln {

namespace {

// Adding a byte to this base gives its escape and subtracting the base gives the byte back: 0xE9
// is held as U+DCE9.
constexpr char32_t kEscapeBase = 0xDC00;
constexpr std::string_view kFileScheme = "file:";

// Starts at 0x80 because an ASCII byte is always a valid character by itself and never needs an
// escape. U+DC41 is therefore not an escape, and PathTextBytes replaces it like other stray
// surrogates.
constexpr bool IsEscape(char32_t c) {
    return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Bytes a URL cannot carry as they are, and the percent sign itself.
bool NeedsPercent(unsigned char c) {
    return c <= 0x20 || c >= 0x7F || c == '%' || c == '#' || c == '?';
}

} // namespace

std::wstring PathBytesText(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    std::wstring text;
    text.reserve(bytes.size());
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t start = pos;
        const char32_t c = NextUtf8CodePoint(bytes, pos);
        if (c != kInvalidUtf8 && !IsSurrogate(c)) {
            text += static_cast<wchar_t>(c);
            continue;
        }
        // An encoded surrogate is no valid character either: its bytes go one by one.
        pos = start + 1;
        // Only the one byte is consumed, so decoding resumes right behind it: the bytes C3 28 give
        // U+DCC3 and then a plain "(".
        text += static_cast<wchar_t>(kEscapeBase + static_cast<unsigned char>(bytes[start]));
    }
    return text;
}

std::string PathTextBytes(std::wstring_view text) {
    text = text.substr(0, text.find(L'\0'));
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t wide : text) {
        const auto c = static_cast<char32_t>(wide);
        if (IsEscape(c)) {
            bytes += static_cast<char>(c - kEscapeBase);
        } else {
            AppendUtf8(bytes, IsSurrogate(c) || c > 0x10FFFF ? kReplacementCharacter : c);
        }
    }
    return bytes;
}

std::wstring AbsolutePathText(std::string_view bytes) {
    if (bytes.empty()) return {};
    const std::filesystem::path given{std::string(bytes)};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(given, error);
    return PathText(error ? given : absolute);
}

bool IsPathTextValid(std::wstring_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](wchar_t c) { return IsEscape(static_cast<char32_t>(c)); });
}

std::wstring PathDisplayText(std::wstring_view text) {
    std::wstring shown(text);
    for (wchar_t& c : shown)
        if (IsEscape(static_cast<char32_t>(c))) c = static_cast<wchar_t>(kReplacementCharacter);
    return shown;
}

std::string PathSetting(std::wstring_view path) {
    const std::string bytes = PathTextBytes(path);
    // Only an absolute path has a URL; a settings file holds no other.
    if (IsPathTextValid(path) || !bytes.starts_with('/')) return bytes;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (NeedsPercent(c)) {
            url += '%';
            // Two upper-case hex digits, high half first: byte 0xE9 is written as %E9.
            url += kDigits[c >> 4];
            url += kDigits[c & 15];
        } else {
            url += byte;
        }
    }
    return url;
}

std::wstring PathFromSetting(std::string_view text) {
    std::string bytes;
    // A "file:" text that FileUrlBytes refuses is not lost: it falls through and is taken as a
    // plain path.
    if (text.starts_with(kFileScheme) && FileUrlBytes(text, &bytes)) return PathBytesText(bytes);
    return PathBytesText(text);
}

bool FileUrlBytes(std::string_view url, std::string* bytes) {
    if (!url.starts_with(kFileScheme)) return false;
    std::string_view rest = url.substr(kFileScheme.size());
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return false;
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost") return false;
        rest.remove_prefix(slash);
    }
    if (!rest.starts_with('/')) return false;
    std::string decoded;
    decoded.reserve(rest.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            decoded += rest[i];
            continue;
        }
        // Both digits must lie inside the text, so "%4" at the very end is refused. The low digit
        // is looked at only when the high one was valid, which keeps its index in range too.
        const int high = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(rest[i + 2]) : -1;
        // A NUL would end the path early on its way to the system.
        if (low < 0 || (high == 0 && low == 0)) return false;
        decoded += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own increment steps over the percent sign.
        i += 2;
    }
    *bytes = std::move(decoded);
    return true;
}

} // namespace kiln
