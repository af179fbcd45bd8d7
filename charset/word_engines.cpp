/*
 * Packs byte pairs into 16-bit units and unpacks them again, in either byte order; the four public
 * functions only fix the HighFirst argument of two shared templates. Units are handled one by one,
 * so surrogates pass through unchanged.
 */
#include "charset/word_engines.h"

namespace babel {
namespace {

template <bool HighFirst> wide_string bytes_to_units(const byte_string& source) {
    const size_t n = source.size() / 2;
    wide_string units(n, u'\0');
    for (size_t k = 0; k < n; ++k) {
        // Without the unsigned cast a negative char would sign-extend, and its set bits would
        // overwrite the other byte.
        const auto first = static_cast<uint8_t>(source[2 * k]);
        const auto second = static_cast<uint8_t>(source[2 * k + 1]);
        // Bytes 0x41 0x30 give 0x3041 when the low byte is first and 0x4130 when the high byte is.
        units[k] = static_cast<char16_t>(HighFirst ? (first << 8) | second : (second << 8) | first);
    }
    if (source.size() % 2 != 0) units += bbl_term::broken_wchar;
    return units;
}

template <bool HighFirst> byte_string units_to_bytes(const wide_string& source) {
    byte_string bytes(2 * source.size(), '\0');
    for (size_t k = 0; k < source.size(); ++k) {
        const auto low = static_cast<char>(source[k] & 0xFF);
        const auto high = static_cast<char>(source[k] >> 8);
        bytes[2 * k] = HighFirst ? high : low;
        bytes[2 * k + 1] = HighFirst ? low : high;
    }
    return bytes;
}

} // namespace

wide_string WORD_to_unicode(const byte_string& source) {
    return bytes_to_units<false>(source);
}
wide_string cross_WORD_to_unicode(const byte_string& source) {
    return bytes_to_units<true>(source);
}
byte_string unicode_to_WORD(const wide_string& source) {
    return units_to_bytes<false>(source);
}
byte_string unicode_to_cross_WORD(const wide_string& source) {
    return units_to_bytes<true>(source);
}

} // namespace babel
