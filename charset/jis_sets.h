#pragma once
// The character sets of 7-bit JIS, numbered as the JIS engines keep them in current_set, and
// the byte sequences that select them.
#include <cstdint>
#include <string_view>

namespace babel {

enum jis_set : int32_t {
    jis_ascii = 0,
    jis_kanji = 1,        // JIS X 0208, two bytes a character
    jis_kana = 2,         // JIS X 0201 katakana selected by ESC ( I
    jis_x0212 = 3,        // JIS X 0212, two bytes a character
    jis_kana_shifted = 4, // JIS X 0201 katakana shifted in by SO
};

inline constexpr std::string_view jis_esc_ascii = "\x1B(B";
inline constexpr std::string_view jis_esc_roman = "\x1B(J"; // JIS X 0201 Roman, read as ASCII
inline constexpr std::string_view jis_esc_kanji = "\x1B$B";
inline constexpr std::string_view jis_esc_kana = "\x1B(I";
inline constexpr std::string_view jis_esc_x0212 = "\x1B$(D";
inline constexpr std::string_view jis_shift_out = "\x0E";
inline constexpr std::string_view jis_shift_in = "\x0F";

inline constexpr char jis_escape = '\x1B';

} // namespace babel
