#pragma once
// The fixed correspondence between the Shift_JIS and the JIS X 0208 (row byte, cell byte) form
// of a double-byte character; the EUC-JP form is the JIS form with bit 7 set in both bytes.
#include "charset/bbl_tables.h"

#include <cstdint>

namespace babel {

// a: a Shift_JIS lead byte 0x81-0x9F or 0xE0-0xEF, t: a valid trail byte. Answers row byte << 8 | cell byte.
inline uint32_t sjis_to_jis_pair(uint8_t a, uint8_t t) {
    uint8_t row = static_cast<uint8_t>(2 * (a - (a <= 0x9F ? 0x70 : 0xB0)) - 1);
    uint8_t cell;
    if (t >= 0x9F) {
        ++row;
        cell = static_cast<uint8_t>(t - 0x7E);
    } else {
        cell = static_cast<uint8_t>(t - (t <= 0x7E ? 0x1F : 0x20));
    }
    return static_cast<uint32_t>(row) << 8 | cell;
}

// The inverse, in 8-bit arithmetic without a range test: bytes outside 0x21-0x7E give some
// pair, never a failure. Answers lead << 8 | trail.
inline uint32_t jis_to_sjis_pair(uint8_t row, uint8_t cell) {
    const auto lead = static_cast<uint8_t>(((row + 1) >> 1) + (row <= 0x5E ? 0x70 : 0xB0));
    uint8_t trail;
    if (row & 1)
        trail = static_cast<uint8_t>(cell + (cell <= 0x5F ? 0x1F : 0x20));
    else
        trail = static_cast<uint8_t>(cell + 0x7E);
    return static_cast<uint32_t>(lead) << 8 | trail;
}

// The Shift_JIS code of an EUC-JP pair (both bytes 0x80 or more). Rows 89-92 hold the
// NEC-selected IBM extensions, written in their IBM codes; 0 where they hold no character.
inline uint32_t sjis_of_euc_pair(uint32_t euc) {
    if (euc >= 0xF9A1 && euc <= 0xFCFE)
        return static_cast<uint32_t>(bbl_lookup(bbl_transmap::euc_sjis_table, euc));
    return jis_to_sjis_pair(static_cast<uint8_t>((euc >> 8) - 0x80),
                            static_cast<uint8_t>((euc & 0xFF) - 0x80));
}

} // namespace babel
