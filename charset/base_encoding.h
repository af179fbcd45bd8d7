#pragma once
// The library's encoding identifiers: what encoding detection answers and what the engine
// factory builds conversions between.
#include <cstdint>

namespace babel {

enum base_encoding : uint32_t {
    none = 0,      // no encoding: what detection answers for an empty text
    uncertain = 1, // detection's second answer when its guess is not confirmed
    ansi = 2,      // 7-bit ASCII
    sjis = 3,      // Shift_JIS with the code page 932 additions
    jis = 4,       // 7-bit JIS with escape sequences
    euc = 5,       // EUC-JP
    iso2022jp = 6, // ISO-2022-JP: ASCII and JIS X 0208
    utf8 = 7,
    cross_WORD = 8,   // UTF-16, high byte first
    WORD = 9,         // UTF-16, low byte first (the machine's order); the library's own text form
    cross_DWORD = 10, // UTF-32 high byte first: answered by detection, no engine
    DWORD = 11,       // UTF-32 low byte first: answered by detection, no engine
};

} // namespace babel
