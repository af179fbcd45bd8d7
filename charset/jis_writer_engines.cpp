/*
 * Reads Shift_JIS or EUC-JP one character at a time and writes it in the other encoding or as
 * 7-bit JIS. read_sjis and read_euc sort the next character into a bbl_char; the lambda in each
 * convert() writes it by its kind and answers c.used, by which bbl_convert_frame moves on. A used
 * of 0 stops the frame, and the unread bytes wait for more input or for flush(). The JIS engines
 * also keep current_set, the set in force in the output, from call to call, so select() must come
 * before the bytes of each character.
 */
#include "charset/jis_writer_engines.h"

#include "charset/bbl_tables.h"
#include "charset/byte_class_tables.h"
#include "charset/jis_arithmetic.h"

namespace babel {
namespace {

// One character of the input as the writers see it; used == 0: not complete yet.
struct bbl_char {
    enum kind_type { single, kana, pair, x0212, broken, user_area } kind = single;
    // For a pair the two readers differ: read_sjis gives 7-bit JIS bytes such as 0x3021, read_euc
    // the EUC bytes with their top bits set, 0xB0A1 for the same character. The writers set or
    // clear 0x8080 accordingly.
    uint32_t value = 0; // the byte; the katakana byte; JIS row << 8 | cell; the two JIS X 0212 bytes
    size_t used = 0;
};

bool is_kana_byte(uint8_t b) {
    return b >= 0xA1 && b <= 0xDF;
}

bbl_char read_sjis(std::string_view in, size_t i, size_t n) {
    const uint8_t a = bbl_byte(in, i);
    if (!sjis_lead_table[a]) return {is_kana_byte(a) ? bbl_char::kana : bbl_char::single, a, 1};
    if (i + 1 >= n) return {};
    const uint8_t t = bbl_byte(in, i + 1);
    if (!sjis_trail_table[t]) return {bbl_char::broken, 0, 1}; // t starts the next character
    if (a <= 0xEF) return {bbl_char::pair, sjis_to_jis_pair(a, t), 2};
    // The user-defined area lies beyond the 94 rows of JIS X 0208; its row bytes would wrap
    // to control codes, so it is written as "??".
    if (a <= 0xF9) return {bbl_char::user_area, 0, 2};
    const int32_t euc = bbl_lookup(bbl_transmap::sjis_euc_table, a << 8 | t);
    // An unmapped pair is one unknown character: both bytes go.
    if (euc == 0) return {bbl_char::broken, 0, 2};
    // The table answers in EUC-JP; clearing both top bits gives the same 7-bit form as the
    // arithmetic branch.
    return {bbl_char::pair, static_cast<uint32_t>(euc) & 0x7F7F, 2};
}

bbl_char read_euc(std::string_view in, size_t i, size_t n) {
    const uint8_t a = bbl_byte(in, i);
    // 0x8F introduces a three-byte JIS X 0212 character. The two bytes after it are not checked
    // here; euc_to_jis_engine tests them with is_jis_pair before it writes them.
    if (a == 0x8F) {
        if (i + 2 >= n) return {};
        return {bbl_char::x0212, static_cast<uint32_t>(bbl_byte(in, i + 1) << 8 | bbl_byte(in, i + 2)), 3};
    }
    if (!euc_lead_table[a]) return {bbl_char::single, a, 1};
    if (i + 1 >= n) return {};
    const uint8_t t = bbl_byte(in, i + 1);
    // This test must precede the pair case. 0x8E before any other byte from 0x80 up leaves as a
    // pair, which euc_to_jis_engine rejects.
    if (a == 0x8E && is_kana_byte(t)) return {bbl_char::kana, t, 2};
    // Only the lead is used up, so an ASCII byte after it, a line feed for example, is still read
    // as a character of its own.
    if (t < 0x80) return {bbl_char::broken, 0, 1};
    return {bbl_char::pair, static_cast<uint32_t>(a << 8 | t), 2};
}

constexpr std::string_view kUserAreaText = "??";

// Whether both bytes lie in 0xA1-0xFE, so that the JIS form is two printable bytes. Other bytes
// (0x8E before a byte that is no katakana, the lead bytes 0x90-0x9F) would write control codes
// such as SO or ESC into the JIS text and change the meaning of all that follows.
bool is_jis_pair(uint32_t euc) {
    // 0xB0A1 passes; 0x8EE0 fails, as 0x8E without its top bit would be 0x0E, the SO byte.
    const auto in_range = [](uint32_t b) { return b >= 0xA1 && b <= 0xFE; };
    return in_range(euc >> 8) && in_range(euc & 0xFF);
}

} // namespace

size_t sjis_to_euc_engine::convert(from_view input) {
    return bbl_convert_frame(input, translated_buffer,
                             [](std::string_view in, size_t i, size_t n, bbl_chunk<byte_string>& out) {
                                 const bbl_char c = read_sjis(in, i, n);
                                 if (c.used == 0) return c.used;
                                 switch (c.kind) {
                                 case bbl_char::single:
                                     out.put(static_cast<char>(c.value));
                                     break;
                                 case bbl_char::kana:
                                     // EUC-JP marks half-width katakana with 0x8E: the Shift_JIS
                                     // byte 0xB1 becomes 0x8E 0xB1.
                                     out.put('\x8E');
                                     out.put(static_cast<char>(c.value));
                                     break;
                                 case bbl_char::pair:
                                     // Setting both top bits turns the JIS form into EUC-JP:
                                     // 0x3021 becomes 0xB0A1.
                                     out.put_pair(c.value | 0x8080);
                                     break;
                                 case bbl_char::user_area:
                                     out.put(kUserAreaText);
                                     break;
                                 default:
                                     out.put(bbl_term::broken_char);
                                     break;
                                 }
                                 return c.used;
                             });
}

size_t euc_to_sjis_engine::convert(from_view input) {
    return bbl_convert_frame(
        input, translated_buffer, [](std::string_view in, size_t i, size_t n, bbl_chunk<byte_string>& out) {
            const bbl_char c = read_euc(in, i, n);
            if (c.used == 0) return c.used;
            if (c.kind == bbl_char::single || c.kind == bbl_char::kana) {
                // Katakana is a single byte in Shift_JIS, so the 0x8E that read_euc consumed is
                // not written.
                out.put(static_cast<char>(c.value));
            } else if (const uint32_t sjis = c.kind == bbl_char::pair ? sjis_of_euc_pair(c.value) : 0;
                       sjis != 0) {
                out.put_pair(sjis);
            } else {
                out.put(bbl_term::broken_char); // also JIS X 0212, which has no Shift_JIS form
            }
            return c.used;
        });
}

void jis_writer_engine::select(int32_t set, bbl_chunk<byte_string>& out) {
    if (set == current_set) return;
    // Indexed by set, so the order must follow jis_set from jis_ascii to jis_x0212;
    // jis_kana_shifted has no entry and must not be passed.
    static constexpr std::string_view designations[] = {jis_esc_ascii, jis_esc_kanji, jis_esc_kana,
                                                        jis_esc_x0212};
    out.put(designations[set]);
    current_set = set;
}

void jis_writer_engine::flush() {
    // The return to ASCII has to come before the base flush, which turns bytes still waiting into
    // "?"; written the other way round, those would be read in the kanji or katakana set.
    if (current_set != jis_ascii) {
        translated_buffer += jis_esc_ascii;
        current_set = jis_ascii;
    }
    bbl_translate_engine::flush();
}

void jis_writer_engine::clear() {
    bbl_translate_engine::clear();
    current_set = jis_ascii;
}

// For example, 41 88 9F gives 41, then ESC $ B and 30 21; flush() adds ESC ( B.
size_t sjis_to_jis_engine::convert(from_view input) {
    return bbl_convert_frame(input, translated_buffer,
                             [this](std::string_view in, size_t i, size_t n, bbl_chunk<byte_string>& out) {
                                 const bbl_char c = read_sjis(in, i, n);
                                 if (c.used == 0) return c.used;
                                 switch (c.kind) {
                                 case bbl_char::single:
                                     // Control bytes come through here too, so a line feed after
                                     // kanji is preceded by the return to ASCII.
                                     select(jis_ascii, out);
                                     out.put(static_cast<char>(c.value));
                                     break;
                                 case bbl_char::kana:
                                     select(jis_kana, out);
                                     out.put(static_cast<char>(c.value - 0x80));
                                     break;
                                 case bbl_char::pair:
                                     select(jis_kanji, out);
                                     out.put_pair(c.value);
                                     break;
                                 case bbl_char::user_area:
                                     select(jis_ascii, out);
                                     out.put(kUserAreaText);
                                     break;
                                 default:
                                     // In a two-byte set the "?" would be read as half of a
                                     // character.
                                     select(jis_ascii, out);
                                     out.put(bbl_term::broken_char);
                                     break;
                                 }
                                 return c.used;
                             });
}

size_t euc_to_jis_engine::convert(from_view input) {
    return bbl_convert_frame(input, translated_buffer,
                             [this](std::string_view in, size_t i, size_t n, bbl_chunk<byte_string>& out) {
                                 const bbl_char c = read_euc(in, i, n);
                                 if (c.used == 0) return c.used;
                                 if (c.kind == bbl_char::single) {
                                     select(jis_ascii, out);
                                     out.put(static_cast<char>(c.value));
                                 } else if (c.kind == bbl_char::kana) {
                                     select(jis_kana, out);
                                     out.put(static_cast<char>(c.value - 0x80));
                                 } else if (c.kind == bbl_char::pair && is_jis_pair(c.value)) {
                                     select(jis_kanji, out);
                                     out.put_pair(c.value & 0x7F7F);
                                 } else if (c.kind == bbl_char::x0212 && is_jis_pair(c.value)) {
                                     select(jis_x0212, out);
                                     out.put_pair(c.value & 0x7F7F);
                                 } else {
                                     // Broken characters land here, as do pairs and JIS X 0212
                                     // characters with a byte outside 0xA1-0xFE; each gives one
                                     // "?".
                                     select(jis_ascii, out);
                                     out.put(bbl_term::broken_char);
                                 }
                                 return c.used;
                             });
}

} // namespace babel
