#pragma once
// Constant tables that classify a single byte of an encoded text.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace babel {

// Length of the UTF-8 sequence a lead byte starts (the original 6-byte form included);
// 0 for a byte that cannot start one (0x80..0xBF, 0xFE, 0xFF).
inline constexpr std::array<int32_t, 256> utf8_length_table = [] {
    std::array<int32_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        if (b < 0x80)
            table[b] = 1;
        else if (b < 0xC0)
            table[b] = 0;
        else if (b < 0xE0)
            table[b] = 2;
        else if (b < 0xF0)
            table[b] = 3;
        else if (b < 0xF8)
            table[b] = 4;
        else if (b < 0xFC)
            table[b] = 5;
        else if (b < 0xFE)
            table[b] = 6;
    }
    return table;
}();

// Payload bits of a lead byte, by sequence length 0 to 7.
inline constexpr std::array<int32_t, 8> utf8_mask_table{0x3F, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01, 0x00};

using bbl_byte_flags = std::array<bool, 256>;

constexpr bbl_byte_flags bbl_flag_ranges(std::initializer_list<std::pair<int, int>> ranges) {
    bbl_byte_flags flags{};
    for (const auto& [first, last] : ranges)
        for (int b = first; b <= last; ++b) flags[b] = true;
    return flags;
}

// First bytes of Shift_JIS double-byte characters.
inline constexpr bbl_byte_flags sjis_lead_table = bbl_flag_ranges({{0x81, 0x9F}, {0xE0, 0xFC}});
// Second bytes of Shift_JIS double-byte characters.
inline constexpr bbl_byte_flags sjis_trail_table = bbl_flag_ranges({{0x40, 0x7E}, {0x80, 0xFC}});
// Bytes that start a two-byte EUC-JP sequence. 0x8F, the prefix of the three-byte JIS X 0212
// characters, is tested on its own.
inline constexpr bbl_byte_flags euc_lead_table = bbl_flag_ranges({{0x8E, 0x8E}, {0x90, 0x9F}, {0xA1, 0xFE}});

} // namespace babel
