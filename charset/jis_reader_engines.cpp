/*
 * Turns JIS text, in which escape sequences and shift codes change the character set midway, into
 * Shift_JIS, EUC-JP or ISO-2022-JP. Each converter first offers its position to read_switch, which
 * updates current_set, and otherwise treats the byte or pair as that set demands. A step returns
 * the number of bytes it used, or 0 when the input ends too early to decide and the bytes must
 * wait. The set carries over from one convert call to the next until flush or clear returns it to
 * ASCII.
 */
#include "charset/jis_reader_engines.h"

#include "charset/bbl_tables.h"
#include "charset/init_babel.h"
#include "charset/jis_arithmetic.h"

#include <array>

namespace babel {
namespace {

// The JIS X 0208 code of the full-width form of the JIS X 0201 katakana byte 0x21 + k; the
// sound marks 0x5E and 0x5F become the spacing marks.
constexpr std::array<uint32_t, 63> hankaku_kana_table{
    0x2123, 0x2156, 0x2157, 0x2122, 0x2126, 0x2572, 0x2521, 0x2523, 0x2525, 0x2527, 0x2529, 0x2563, 0x2565,
    0x2567, 0x2543, 0x213C, 0x2522, 0x2524, 0x2526, 0x2528, 0x252A, 0x252B, 0x252D, 0x252F, 0x2531, 0x2533,
    0x2535, 0x2537, 0x2539, 0x253B, 0x253D, 0x253F, 0x2541, 0x2544, 0x2546, 0x2548, 0x254A, 0x254B, 0x254C,
    0x254D, 0x254E, 0x254F, 0x2552, 0x2555, 0x2558, 0x255B, 0x255E, 0x255F, 0x2560, 0x2561, 0x2562, 0x2564,
    0x2566, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x256D, 0x256F, 0x2573, 0x212B, 0x212C,
};

constexpr std::string_view kX0212Start = jis_esc_x0212.substr(0, 3);

// Also guards the index into hankaku_kana_table: 0x21 gives 0 and 0x5F gives 62, its last entry.
bool is_katakana(uint8_t b) {
    return b >= 0x21 && b <= 0x5F;
}

uint32_t map_value(const bbl_code_map& map, uint32_t key) {
    const auto found = map.find(key);
    return found == map.end() ? 0 : found->second;
}

bool is_kana_set(int32_t set) {
    return set == jis_kana || set == jis_kana_shifted;
}

} // namespace

// Returns the length of the switch at i, 0 when the input cuts it off, or not_a_switch. Converters
// call it where a character starts, so the second byte of a pair is not taken for a switch.
size_t jis_reader_engine::read_switch(std::string_view in, size_t i, size_t n) {
    const char a = in[i];
    if (a == jis_shift_out[0]) {
        current_set = jis_kana_shifted;
        return 1;
    }
    if (a == jis_shift_in[0]) {
        current_set = jis_ascii;
        return 1;
    }
    if (a != jis_escape) return not_a_switch;
    if (i + 2 >= n) return 0;
    const std::string_view sequence(in.data() + i, 3);
    if (sequence == jis_esc_ascii || sequence == jis_esc_roman)
        current_set = jis_ascii;
    else if (sequence == jis_esc_kanji)
        current_set = jis_kanji;
    else if (sequence == jis_esc_kana)
        current_set = jis_kana;
    else if (sequence == kX0212Start) {
        // Three bytes do not settle this sequence, so the fourth is awaited. If it differs, the
        // three are dropped, the set stays as it was, and the fourth is read as text.
        if (i + 3 >= n) return 0;
        if (in[i + 3] == jis_esc_x0212[3]) {
            current_set = jis_x0212;
            return 4;
        }
    }
    return 3; // an unknown sequence is dropped
}

void jis_reader_engine::flush() {
    current_set = jis_ascii;
    bbl_translate_engine::flush();
}

void jis_reader_engine::clear() {
    bbl_translate_engine::clear();
    current_set = jis_ascii;
}

size_t jis_to_sjis_engine::convert(from_view input) {
    return bbl_convert_frame(
        input, translated_buffer,
        [this](std::string_view in, size_t i, size_t n, bbl_chunk<byte_string>& out) -> size_t {
            if (const size_t used = read_switch(in, i, n); used != not_a_switch) return used;
            const uint8_t a = bbl_byte(in, i);
            if (current_set == jis_ascii) {
                out.put(static_cast<char>(a));
                return 1;
            }
            if (is_kana_set(current_set)) {
                out.put(static_cast<char>(a ^ 0x80));
                return 1;
            }
            if (i + 1 >= n) return 0;
            // The pair 0x30 0x21 becomes 0xB0A1, for which sjis_of_euc_pair answers 0x889F.
            const uint32_t euc = (a << 8 | bbl_byte(in, i + 1)) | 0x8080;
            const uint32_t sjis = current_set == jis_kanji ? sjis_of_euc_pair(euc) : 0;
            // Zero also stands for an empty cell in rows 89 to 92; either way two bytes give one
            // broken_char.
            if (sjis != 0)
                out.put_pair(sjis);
            else
                out.put(bbl_term::broken_char); // JIS X 0212 has no Shift_JIS form
            return 2;
        });
}

size_t jis_to_euc_engine::convert(from_view input) {
    return bbl_convert_frame(
        input, translated_buffer,
        [this](std::string_view in, size_t i, size_t n, bbl_chunk<byte_string>& out) -> size_t {
            if (const size_t used = read_switch(in, i, n); used != not_a_switch) return used;
            const uint8_t a = bbl_byte(in, i);
            if (current_set == jis_ascii) {
                out.put(static_cast<char>(a));
                return 1;
            }
            if (is_kana_set(current_set)) {
                out.put('\x8E');
                out.put(static_cast<char>(a ^ 0x80));
                return 1;
            }
            // Tested before the 0x8F prefix is put: a prefix written ahead of returning 0 would be
            // written again when the pair is retried.
            if (i + 1 >= n) return 0;
            if (current_set == jis_x0212) out.put('\x8F');
            out.put_pair((a << 8 | bbl_byte(in, i + 1)) | 0x8080);
            return 2;
        });
}

// Writes an escape sequence just when the set changes. Callers pass jis_kanji or jis_ascii, the
// two sets this output uses; katakana leaves as full-width codes of the kanji set.
void jis_to_iso2022jp_engine::select_output(int32_t set, bbl_chunk<byte_string>& out) {
    if (set == output_set) return;
    out.put(set == jis_kanji ? jis_esc_kanji : jis_esc_ascii);
    output_set = set;
}

size_t jis_to_iso2022jp_engine::convert(from_view input) {
    const bbl_code_map& voiced = bbl_transmap::half_to_full_jis1();
    const bbl_code_map& semi_voiced = bbl_transmap::half_to_full_jis2();
    return bbl_convert_frame(
        input, translated_buffer,
        [&](std::string_view in, size_t i, size_t n, bbl_chunk<byte_string>& out) -> size_t {
            if (const size_t used = read_switch(in, i, n); used != not_a_switch) return used;
            const uint8_t a = bbl_byte(in, i);
            if (current_set == jis_ascii) {
                select_output(jis_ascii, out);
                out.put(static_cast<char>(a));
                return 1;
            }
            if (current_set == jis_kanji || current_set == jis_x0212) {
                if (i + 1 >= n) return 0;
                if (current_set == jis_x0212) {
                    select_output(jis_ascii, out);
                    out.put(bbl_term::broken_char);
                } else {
                    select_output(jis_kanji, out);
                    out.put(static_cast<char>(a));
                    out.put(in[i + 1]);
                }
                return 2;
            }
            if (!is_katakana(a)) {
                select_output(jis_ascii, out);
                out.put(bbl_term::broken_char);
                return 1;
            }
            // A katakana with a voiced form looks at the next byte for a sound mark.
            uint32_t code = hankaku_kana_table[a - 0x21];
            // 0x4A then 0x5E gives 0x2550, and 0x4A then 0x5F gives 0x2551, using two bytes. 0x36
            // has no semi-voiced form, so 0x36 0x5F gives 0x252B from one byte and the mark
            // follows alone as 0x212C.
            size_t used = 1;
            // The voiced map can gate both marks because the semi-voiced keys, 0x4A to 0x4E, are
            // in it too.
            if (const uint32_t voiced_code = map_value(voiced, a); voiced_code != 0) {
                if (i + 1 >= n) return 0;
                const uint8_t mark = bbl_byte(in, i + 1);
                const uint32_t semi_voiced_code = map_value(semi_voiced, a);
                if (mark == 0x5E) {
                    code = voiced_code;
                    used = 2;
                } else if (mark == 0x5F && semi_voiced_code != 0) {
                    code = semi_voiced_code;
                    used = 2;
                }
            }
            select_output(jis_kanji, out);
            out.put_pair(code);
            return used;
        });
}

// Leaves the output in ASCII, with an escape sequence if kanji came last. The inherited flush must
// come at the end, since it resets current_set, which the test for a waiting katakana reads.
void jis_to_iso2022jp_engine::flush() {
    bbl_chunk<byte_string> out;
    // A katakana that waited for a possible sound mark stands alone.
    if (is_kana_set(current_set) && !untranslated_buffer.empty() &&
        is_katakana(bbl_byte(untranslated_buffer, 0))) {
        select_output(jis_kanji, out);
        out.put_pair(hankaku_kana_table[bbl_byte(untranslated_buffer, 0) - 0x21]);
        untranslated_buffer.erase(0, 1);
    }
    select_output(jis_ascii, out);
    out.move_to(translated_buffer);
    jis_reader_engine::flush();
}

void jis_to_iso2022jp_engine::clear() {
    jis_reader_engine::clear();
    // Assigned directly, because select_output would also write an escape sequence.
    output_set = jis_ascii;
}

} // namespace babel
