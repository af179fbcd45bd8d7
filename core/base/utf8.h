#pragma once
// Walking UTF-8 text one code point at a time, for the decoders and the XML printer, and
// appending one code point, for the XML reader's character references.
#include <cstddef>
#include <string>
#include <string_view>

namespace kiln {

constexpr char32_t kReplacementCharacter = 0xFFFD;
// What NextUtf8CodePoint answers for a byte that starts no well-formed sequence.
constexpr char32_t kInvalidUtf8 = 0xFFFFFFFF;

// Decodes the sequence at `pos` and moves `pos` behind it. A structurally sound sequence gives
// its code point, surrogates included (callers decide what to do with them); an overlong form,
// a value above U+10FFFF, a stray continuation byte or a cut sequence gives kInvalidUtf8 and
// moves on by one byte. `pos` must be below text.size().
char32_t NextUtf8CodePoint(std::string_view text, size_t& pos);

// Appends c (at most U+10FFFF) in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

constexpr bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

} // namespace kiln
