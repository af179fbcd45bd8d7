/*
 * Decodes ASCII, Shift_JIS and EUC-JP bytes to UTF-16 and encodes UTF-16 units back, mostly by
 * table lookup. Each convert() hands bbl_convert_frame a step that reads at position i, writes to
 * a chunk and answers how many input units it used; 0 stands for a sequence whose remaining bytes
 * have not arrived. The steps keep no state of their own, so a split character must be presented
 * again from its first byte.
 */
#include "charset/code_page_engines.h"

#include "charset/byte_class_tables.h"
#include "charset/translate_frame.h"

namespace babel {
namespace {

using wide_chunk = bbl_chunk<wide_string>;
using byte_chunk = bbl_chunk<byte_string>;

// The value of a table entry, or "?" for none.
void put_unit(int32_t value, wide_chunk& out) {
    // 0 can stand for "no entry" because a NUL byte is no lead byte in either encoding and reaches
    // the output without passing through here.
    if (value != 0)
        out.put(static_cast<char16_t>(value));
    else
        out.put(bbl_term::broken_wchar);
}

bool is_private_use(char16_t u) {
    return u >= 0xE000 && u <= 0xF8FF;
}

} // namespace

size_t ansi_to_unicode_engine::convert(from_view input) {
    return bbl_convert_frame(input, translated_buffer,
                             [](std::string_view in, size_t i, size_t, wide_chunk& out) {
                                 // Every 7-bit byte is its own unit, NUL included.
                                 const uint8_t b = bbl_byte(in, i);
                                 if (b < 0x80)
                                     out.put(static_cast<char16_t>(b));
                                 else
                                     out.put(bbl_term::broken_wchar);
                                 return size_t{1};
                             });
}

size_t sjis_cp932_to_unicode_engine::convert(from_view input) {
    return bbl_convert_frame(
        input, translated_buffer, [](std::string_view in, size_t i, size_t n, wide_chunk& out) -> size_t {
            const uint8_t a = bbl_byte(in, i);
            if (!sjis_lead_table[a]) {
                // Single-byte katakana share the table with the pairs, keyed by the bare byte.
                // ASCII skips the table, so 0x5C stays U+005C.
                const bool kana = a >= 0xA1 && a <= 0xDF;
                out.put(kana ? static_cast<char16_t>(bbl_lookup(bbl_transmap::cp932_unicode_table, a))
                             : static_cast<char16_t>(a));
                return 1;
            }
            // This test must come before the read of in[i + 1]; a lead byte at the very end is
            // left unconsumed.
            if (i + 1 >= n) return 0;
            const uint8_t t = bbl_byte(in, i + 1);
            // Only the lead is used up: 0x81 0x20 gives "?" and then a space, since 0x20 is read
            // again on its own.
            if (!sjis_trail_table[t]) {
                out.put(bbl_term::broken_wchar); // t starts the next character
                return 1;
            }
            put_unit(bbl_lookup(bbl_transmap::cp932_unicode_table, a << 8 | t), out);
            return 2;
        });
}

size_t euc_to_unicode_engine::convert(from_view input) {
    return bbl_convert_frame(input, translated_buffer,
                             [](std::string_view in, size_t i, size_t n, wide_chunk& out) -> size_t {
                                 const uint8_t a = bbl_byte(in, i);
                                 // 0x8F is not in euc_lead_table, so it has to be caught before
                                 // that test, which would pass it through as U+008F. The key
                                 // leaves the prefix out: 0x8F 0xB0 0xA1 looks up 0xB0A1 in a
                                 // separate table.
                                 if (a == 0x8F) {
                                     if (i + 2 >= n) return 0;
                                     const uint32_t key = bbl_byte(in, i + 1) << 8 | bbl_byte(in, i + 2);
                                     put_unit(bbl_lookup(bbl_transmap::euc3_unicode_table, key), out);
                                     return 3;
                                 }
                                 if (!euc_lead_table[a]) {
                                     out.put(static_cast<char16_t>(a));
                                     return 1;
                                 }
                                 if (i + 1 >= n) return 0;
                                 const uint8_t t = bbl_byte(in, i + 1);
                                 // No EUC-JP character has an ASCII second byte: an ASCII letter after
                                 // a stray lead byte is kept, as the other EUC-JP readers keep it.
                                 if (t < 0x80 || t == 0xFF) {
                                     out.put(bbl_term::broken_wchar); // t starts the next character
                                     return 1;
                                 }
                                 // 0x8E is a lead byte too, so half-width katakana are looked up
                                 // here as pairs, for example 0x8E 0xB1 under 0x8EB1.
                                 put_unit(bbl_lookup(bbl_transmap::euc2_unicode_table, a << 8 | t), out);
                                 return 2;
                             });
}

template <const bbl_table& Table> size_t unicode_to_table_engine<Table>::convert(from_view input) {
    return bbl_convert_frame(input, this->translated_buffer,
                             [](std::u16string_view in, size_t i, size_t, byte_chunk& out) {
                                 const char16_t u = in[i];
                                 if (u < 0x80) {
                                     out.put(static_cast<char>(u));
                                     return size_t{1};
                                 }
                                 // The value holds the encoded bytes with the first one highest:
                                 // 0xB1 writes one byte, 0x82A0 writes 82 A0, and 0x8FB0A1 writes
                                 // 8F B0 A1.
                                 const auto code = static_cast<uint32_t>(bbl_lookup(Table, u));
                                 if (code > 0xFFFF) out.put(static_cast<char>(code >> 16));
                                 if (code > 0xFF) out.put(static_cast<char>((code >> 8) & 0xFF));
                                 // With a value of 0 neither write above has happened, so a
                                 // private-use unit leaves no output at all, yet still counts as
                                 // consumed.
                                 if (code != 0)
                                     out.put(static_cast<char>(code & 0xFF));
                                 else if (!is_private_use(u))
                                     out.put(bbl_term::broken_char);
                                 return size_t{1};
                             });
}

// convert() is defined only in this source file, so an engine for another table needs its own line
// here, or its users will not link.
template class unicode_to_table_engine<bbl_no_table>;
template class unicode_to_table_engine<bbl_transmap::unicode_cp932_table>;
template class unicode_to_table_engine<bbl_transmap::unicode_euc_table>;

} // namespace babel
