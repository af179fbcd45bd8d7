#pragma once
// A guess at the encoding of a byte string: byte-order marks, zero bytes and JIS escape
// sequences first; where those say nothing, Shift_JIS, EUC-JP and UTF-8 decoders run over a
// window of at most 256 bytes and the characters they find are weighed with the score tables,
// each bad byte costing a decoder as much as the commonest character earns.
#include "charset/base_encoding.h"
#include "charset/bbl_term.h"

#include <string_view>
#include <utility>

namespace babel {

// Marks that announce an encoding at the start of a text.
inline constexpr std::string_view cross_DWORD_bom{"\x00\x00\xFE\xFF", 4};
inline constexpr std::string_view DWORD_bom{"\xFF\xFE\x00\x00", 4};
inline constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";
inline constexpr std::string_view cross_WORD_bom = "\xFE\xFF";
inline constexpr std::string_view WORD_bom = "\xFF\xFE";

// The bytes where plain ASCII text ends: 00, SI, ESC, and 0x80 to 0xFF.
extern const std::string_view aspect_chars;

// The position of the first byte of text found in aspect_chars, rounded down to a multiple of
// 4; npos when there is none.
size_t get_aspect_position(std::string_view text);

// (encoding, confirmed): confirmed is encoding when the evidence is conclusive, uncertain
// otherwise. Only the first max_length bytes of text are examined.
std::pair<base_encoding, base_encoding> analyze_base_encoding(std::string_view text, uint32_t max_length);

} // namespace babel
