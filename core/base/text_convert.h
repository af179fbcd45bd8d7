#pragma once
// Text helpers and the moves between the program's text forms: narrow UTF-8 (files, XML
// attributes, settings), wide text (one wchar_t per code point, as the program holds text) and
// the "system code page" of the Windows-era names, which is UTF-8 here.
#include <string>
#include <string_view>
#include <vector>

namespace kiln {

// In place: only the ASCII letters change case.
void ToLower(std::wstring& text);
void ToHigher(std::wstring& text);

// Parts between the delimiters: "a,,b," -> a, "", b (a delimiter at the very end adds no empty
// part); the empty text gives no part. An empty delimiter gives the whole text as one part.
std::vector<std::string> Split(const std::string& text, const std::string& delimiter);

// UTF-8 to wide text, up to the first NUL; a malformed sequence or an encoded surrogate becomes
// U+FFFD.
std::wstring utf8_to_unicode(std::string_view text);
// Wide text to UTF-8 through the charset library's UTF-16 engine: a surrogate pair is joined,
// a lone surrogate is written as its own three bytes and a high surrogate at the very end as "?".
// A U+0000 unit is dropped, so the text behind it survives in NUL-terminated consumers. Out of
// memory, the result is empty.
std::string unicode_to_utf8(const std::wstring& text);

// The system code page is UTF-8, so these keep their names for their callers and move nothing.
inline std::string sjis_to_utf8(std::string text) {
    return text;
}
inline std::string utf8_to_sjis(std::string text) {
    return text;
}
inline std::wstring sjis_to_unicode(std::string_view text) {
    return utf8_to_unicode(text);
}
inline std::string unicode_to_sjis(const std::wstring& text) {
    return unicode_to_utf8(text);
}
// UTF-8 to the text the windows take.
inline std::wstring ToUnicodeString(std::string_view text) {
    return utf8_to_unicode(text);
}

// Whether c does not begin a character of more than one byte in the system code page (UTF-8):
// ASCII, and the continuation bytes inside such a character, are single.
bool IsSingleChar(char c);
// Whether any byte before the first NUL begins a character of more than one byte.
bool IncludeMultiByte(const char* text);

// The code page of texts made on Japanese Windows is 932 (Shift_JIS with its vendor extensions).
// Both take the text up to its first NUL. A character that code page 932 cannot hold becomes one
// "?", except private-use characters, which are dropped (the user-defined area is not mapped).
std::string utf16_to_mbs(const std::wstring& text);
// A byte sequence without a character becomes "?"; an incomplete one at the end, one "?" per byte.
std::wstring mbs_to_utf16(std::string_view text);

// Hands a window's text to the core unchanged.
inline std::wstring ConvertStr(std::wstring text) {
    return text;
}

} // namespace kiln
