/*
 * Decodes UTF-8 here one code point at a time, while encoding to UTF-8 and both directions of code
 * page 932 go through UTF-16 and the charset library's engines. The functions that call an engine
 * catch std::bad_alloc and return an empty text, so their callers cannot tell running out of
 * memory from an empty input. Split and utf8_to_unicode have no such guard and let the exception
 * through.
 */
#include "core/base/text_convert.h"

#include <cstdint>
#include <new>
#include <string>

#include "charset/byte_class_tables.h"
#include "charset/code_page_engines.h"
#include "charset/init_babel.h"
#include "charset/utf8_engines.h"
#include "charset/wide_text.h"
#include "core/base/utf8.h"

namespace kiln {

void ToLower(std::wstring& text) {
    for (wchar_t& c : text) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
}

void ToHigher(std::wstring& text) {
    for (wchar_t& c : text) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    }
}

std::vector<std::string> Split(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> parts;
    if (delimiter.empty()) {
        if (!text.empty()) parts.push_back(text);
        return parts;
    }
    size_t pos = 0;
    // Ends as soon as pos reaches the size, which is why a closing delimiter adds no part: for
    // "a,,b," pos goes 0, 2, 3, 5 and stops at 5.
    while (pos < text.size()) {
        const size_t found = text.find(delimiter, pos);
        if (found == std::string::npos) {
            parts.push_back(text.substr(pos));
            break;
        }
        parts.push_back(text.substr(pos, found - pos));
        pos = found + delimiter.size();
    }
    return parts;
}

std::wstring utf8_to_unicode(std::string_view text) {
    // Without a NUL, find gives npos and substr keeps the whole view.
    text = text.substr(0, text.find('\0'));
    std::wstring wide;
    wide.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        // The loop has no step of its own: this call moves pos past the bytes it has read.
        const char32_t c = NextUtf8CodePoint(text, pos);
        wide += (c == kInvalidUtf8 || IsSurrogate(c)) ? static_cast<wchar_t>(kReplacementCharacter)
                                                      : static_cast<wchar_t>(c);
    }
    return wide;
}

std::string unicode_to_utf8(const std::wstring& text) {
    // The charset library reports running out of memory by throwing; here that is an empty text.
    try {
        std::wstring withoutNul = text;
        std::erase(withoutNul, L'\0');
        babel::init_babel();
        return babel::unicode_to_utf8_engine::ignite(babel::wide_to_utf16(withoutNul));
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool IsSingleChar(char c) {
    // The cast matters where char is signed: a byte from 0x80 up would otherwise be a negative
    // index into the table.
    return babel::utf8_length_table[static_cast<unsigned char>(c)] < 2;
}

bool IncludeMultiByte(const char* text) {
    for (; *text != '\0'; ++text)
        if (!IsSingleChar(*text)) return true;
    return false;
}

std::string utf16_to_mbs(const std::wstring& text) {
    try {
        // One "?" for a character beyond U+FFFF, not one for each of its surrogates.
        std::wstring bmp = text.substr(0, text.find(L'\0'));
        // Has to run before wide_to_utf16, which would make two units of such a character; U+1F600
        // is already a single "?" by then.
        for (wchar_t& c : bmp)
            if (static_cast<uint32_t>(c) > 0xFFFF) c = L'?';
        return babel::unicode_to_sjis_cp932_engine::ignite(babel::wide_to_utf16(bmp));
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::wstring mbs_to_utf16(std::string_view text) {
    try {
        const babel::byte_string bytes(text.substr(0, text.find('\0')));
        return babel::utf16_to_wide(babel::sjis_cp932_to_unicode_engine::ignite(bytes));
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace kiln
