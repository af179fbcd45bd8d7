/*
 * Guesses the encoding of a byte text, going from the surest evidence to the weakest: byte-order
 * marks, paired zero bytes, JIS escape sequences, then a statistical scan. The scan runs
 * Shift_JIS, EUC-JP and UTF-8 decoders side by side over one window of the text, adding table
 * weights for plausible characters and charging for bad bytes. The answer is a pair: the guess,
 * then the same guess again if it is confirmed or uncertain if not. The order of the tests
 * matters, because the later ones assume that the earlier ones found nothing.
 */
#include "charset/encoding_detection.h"

#include "charset/bbl_tables.h"
#include "charset/byte_class_tables.h"
#include "charset/jis_sets.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace babel {
namespace {

// Bytes that make a text more than plain ASCII: NUL, 0x0F, the escape 0x1B, and 0x80 to 0xFF,
// which fill indexes 3 to 130.
constexpr std::array<char, 131> kAspectChars = [] {
    std::array<char, 131> bytes{'\x00', '\x0F', '\x1B'};
    for (int b = 0x80; b <= 0xFF; ++b) bytes[3 + b - 0x80] = static_cast<char>(b);
    return bytes;
}();

// What one bad byte costs a decoder: as much as the commonest character earns.
constexpr int64_t score_penalty = 395'578;
constexpr size_t window_length = 256;

// The search is case-sensitive, so each accepted spelling is listed.
constexpr std::string_view sjis_names[] = {"Shift_JIS", "shift_jis", "sjis",
                                           "Shift-JIS", "shift-jis", "SJIS"};
constexpr std::string_view euc_names[] = {"EUC", "euc"};

using guess = std::pair<base_encoding, base_encoding>;

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The first position of any of the names; npos when none occurs.
template <size_t N> size_t first_of_names(std::string_view text, const std::string_view (&names)[N]) {
    size_t first = std::string_view::npos;
    // npos is the largest size_t, so a name that does not occur cannot win the minimum.
    for (const std::string_view name : names) first = std::min(first, text.find(name));
    return first;
}

int32_t weight(const bbl_table& table, uint32_t key) {
    return bbl_lookup(table, key);
}

struct decoder_totals {
    int64_t score = 0;
    int64_t bad = 0;
    // A score of 500,000 with one bad byte comes to 104,422; a second bad byte makes it negative.
    int64_t total() const { return score - score_penalty * bad; }
};

// The progress of the three decoders through the same bytes, which must be fed in text order. A
// sequence still open when the window ends costs nothing.
struct scan_state {
    bool sjis_pending = false;
    uint8_t sjis_lead = 0;
    int32_t euc_state = 0; // 1: a lead waits for its second byte; -2, -1: inside 0x8F b2 b3
    uint8_t euc_lead = 0;
    int32_t utf8_pending = 0; // minus the continuation bytes still expected
    uint32_t utf8_code = 0;
    decoder_totals sjis, euc, utf8;
    int64_t even_zeros = 0, odd_zeros = 0, high_bytes = 0;

    // p is the position in the whole text, and its parity tells which half of a UTF-16 unit a zero
    // byte fills. step_sjis charges for NUL itself; for the other two decoders it is charged and
    // their state reset here.
    void step(uint8_t b, size_t p) {
        step_sjis(b);
        if (b == 0x00) {
            ++euc.bad;
            euc_state = 0;
            ++utf8.bad;
            utf8_pending = 0;
            ++(p % 2 == 0 ? even_zeros : odd_zeros);
            return;
        }
        step_euc(b);
        step_utf8(b);
        if (b >= 0x80) ++high_bytes;
    }

    void step_sjis(uint8_t b) {
        // These bytes fit neither a single character nor a pair. Breaking an open pair costs one
        // bad byte, not two.
        if (b == 0x00 || b >= 0xFD) {
            ++sjis.bad;
            sjis_pending = false;
        } else if (sjis_pending) {
            if (sjis_trail_table[b])
                sjis.score += weight(bbl_scoremap::sjis_score_table, sjis_lead << 8 | b);
            else
                ++sjis.bad;
            // The second byte is used up even when it does not fit, so it is not scored as a
            // character of its own.
            sjis_pending = false;
        } else if (sjis_lead_table[b]) {
            sjis_lead = b;
            sjis_pending = true;
        } else {
            sjis.score += weight(bbl_scoremap::sjis_score_table, b);
        }
    }

    // Only two-byte sequences earn or lose points; single bytes are neutral.
    void step_euc(uint8_t b) {
        if (euc_state == 1) {
            if (b >= 0x80)
                euc.score += weight(bbl_scoremap::euc_score_table, euc_lead << 8 | b);
            else
                ++euc.bad;
            euc_state = 0;
        } else if (euc_state < 0) {
            // Counts -2, -1, 0 over the two bytes after 0x8F, which are neither checked nor
            // scored.
            ++euc_state;
        } else {
            euc_lead = b;
            euc_state = euc_lead_table[b] ? 1 : b == 0x8F ? -2 : 0;
        }
    }

    void step_utf8(uint8_t b) {
        if (utf8_pending == 0) {
            const int32_t length = utf8_length_table[b];
            if (length == 0) {
                ++utf8.bad;
                return;
            }
            // For E3 81 82 the lead leaves 3 with two bytes pending; the next bytes make it 0xC1
            // and then 0x3042, which is scored. ASCII has length 1 and leaves nothing pending.
            utf8_code = b & static_cast<uint32_t>(utf8_mask_table[length]);
            utf8_pending = 1 - length;
        } else if ((b & 0xC0) != 0x80) {
            // The byte that breaks a sequence is dropped with it, even if it could start a new
            // one.
            ++utf8.bad;
            utf8_pending = 0;
        } else {
            utf8_code = utf8_code << 6 | (b & 0x3Fu);
            // Characters beyond U+FFFF are accepted without earning a score.
            if (++utf8_pending == 0 && utf8_code <= 0xFFFF)
                utf8.score += weight(bbl_scoremap::unicode_score_table, utf8_code);
        }
    }
};

// When the three decoders score alike: line ends, then the names the text mentions.
guess decide_by_text(std::string_view work) {
    if (contains(work, "\n")) {
        // A line feed paired with a carriage return on either side points to Shift_JIS, a bare one
        // to EUC-JP.
        const base_encoding e = contains(work, "\r\n") || contains(work, "\n\r") ? sjis : euc;
        return {e, e};
    }
    if (contains(work, "\r")) return {sjis, sjis};
    constexpr size_t absent = std::string_view::npos;
    const size_t u = work.find("UTF-8");
    const size_t s = first_of_names(work, sjis_names);
    const size_t e = first_of_names(work, euc_names);
    // The name mentioned first wins; with no name at all the answer falls through to Shift_JIS.
    if (u != absent && u < s && u < e) return {utf8, utf8};
    if (e != absent && (s == absent || e < s)) return {euc, euc};
    return {sjis, sjis};
}

} // namespace

// The length is passed explicitly because the array starts with NUL and has no terminator.
const std::string_view aspect_chars(kAspectChars.data(), kAspectChars.size());

size_t get_aspect_position(std::string_view text) {
    const size_t first = text.find_first_of(aspect_chars);
    // Rounds down to a multiple of 4, for example 10 to 8, so the window starts on a whole 16-bit
    // or 32-bit unit. The bytes this adds are 7-bit, so no multi-byte character is cut.
    return first == std::string_view::npos ? first : first & ~size_t{3};
}

std::pair<base_encoding, base_encoding> analyze_base_encoding(std::string_view text, uint32_t max_length) {
    const uint32_t n = std::min(static_cast<uint32_t>(text.size()), max_length);
    if (n == 0) return {none, uncertain};
    const std::string_view work = text.substr(0, n);

    // The UTF-32 marks come first because FF FE 00 00 also begins with the UTF-16 mark FF FE.
    for (const auto& [mark, encoding] :
         {std::pair{cross_DWORD_bom, cross_DWORD}, std::pair{DWORD_bom, DWORD}, std::pair{utf8_bom, utf8},
          std::pair{cross_WORD_bom, cross_WORD}, std::pair{WORD_bom, WORD}}) {
        if (work.starts_with(mark)) return {encoding, encoding};
    }
    // The zero half of a UTF-32 unit shows the byte order: U+3042 is 00 00 30 42 (z = 0) or 42 30
    // 00 00 (z = 2). The explicit length keeps the two NULs in the search text.
    if (const size_t z = work.find(std::string_view("\0\0", 2)); z != std::string_view::npos) {
        if (z % 4 == 0) return {cross_DWORD, uncertain};
        if (z % 4 == 2) return {DWORD, uncertain};
    }
    if (contains(work, jis_esc_kanji) || contains(work, jis_esc_kana) || contains(work, jis_esc_x0212))
        return {jis, jis};

    const size_t start = get_aspect_position(work);
    if (start == std::string_view::npos) return {ansi, ansi};
    const size_t end = std::min<size_t>(start + window_length, n);
    scan_state scan;
    for (size_t p = start; p < end; ++p) scan.step(static_cast<uint8_t>(work[p]), p);

    // ASCII characters in UTF-16 have a zero high byte: "A" is 41 00 low byte first, with its zero
    // at an odd position. Equal counts go to high byte first.
    if (scan.even_zeros + scan.odd_zeros > 0)
        return {scan.even_zeros < scan.odd_zeros ? WORD : cross_WORD, uncertain};
    // The window was opened by 0x0F or 0x1B in this case, since zeros and high bytes are ruled
    // out.
    if (scan.high_bytes == 0) {
        const base_encoding e = contains(work, jis_shift_in) ? jis : ansi;
        return {e, e};
    }
    const int64_t t_sjis = scan.sjis.total(), t_euc = scan.euc.total(), t_utf8 = scan.utf8.total();
    if (t_sjis == t_euc && t_euc == t_utf8) return decide_by_text(work);

    // EUC-JP wins a tie with Shift_JIS, while UTF-8 must score strictly more than the better of
    // the two.
    base_encoding winner = t_euc >= t_sjis ? euc : sjis;
    const decoder_totals* totals = winner == euc ? &scan.euc : &scan.sjis;
    if (t_utf8 > totals->total()) {
        winner = utf8;
        totals = &scan.utf8;
    }
    // Integer division confirms the guess while bad bytes stay under one percent of n, the
    // examined length rather than the window: with n = 1000, 9 pass and 10 do not.
    const bool confirmed = static_cast<uint32_t>(totals->bad * 100) / n == 0;
    return {winner, confirmed ? winner : uncertain};
}

} // namespace babel
