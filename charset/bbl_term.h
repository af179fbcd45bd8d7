#pragma once
// The two kinds of text the engines convert between, and the small constant texts they share:
// the "?" put in place of what cannot be converted, the empty texts, and the byte-order marks.
#include <string>
#include <string_view>

namespace babel {

// 8-bit units: multi-byte encodings, or the bytes of UTF-16 data.
using byte_string = std::string;
// 16-bit units holding UTF-16 text.
using wide_string = std::u16string;

// Constant data rather than string objects, so they exist before any code of the library runs.
namespace bbl_term {
inline constexpr std::string_view broken_char = "?";
inline constexpr std::string_view empty = "";
inline constexpr std::u16string_view broken_wchar = u"?";
inline constexpr std::u16string_view wempty = u"";
inline constexpr std::string_view utf8_FEFF = "\xEF\xBB\xBF";
inline constexpr std::u16string_view unicode_bom = u"\uFEFF";
// The library's information text.
inline constexpr std::string_view babel_version =
    "babel charset library: UTF-8, UTF-16, Shift_JIS (CP932), EUC-JP, JIS, ISO-2022-JP";
} // namespace bbl_term

// The constant texts of one string kind, for templates that serve both kinds.
template <class T> struct bbl_kind;

template <> struct bbl_kind<byte_string> {
    static constexpr std::string_view broken = bbl_term::broken_char;
    static constexpr std::string_view empty = bbl_term::empty;
    static constexpr std::string_view bom = bbl_term::utf8_FEFF;
};

template <> struct bbl_kind<wide_string> {
    static constexpr std::u16string_view broken = bbl_term::broken_wchar;
    static constexpr std::u16string_view empty = bbl_term::wempty;
    static constexpr std::u16string_view bom = bbl_term::unicode_bom;
};

} // namespace babel
