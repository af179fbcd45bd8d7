#pragma once
// Byte swapping for the big-endian picture formats (PSD, TIFF) and four-character codes.
#include <cstdint>

namespace kiln {

// Reverses the 4 bytes (n = 4) or swaps the 2 bytes (n = 2) at p; any other n does nothing.
void BSWAP(void* p, int n);
void BSWAP(uint16_t* v);
void BSWAP(uint32_t* v);
void BSWAP(int32_t* v);
// Swap only when the file's byte order differs from the machine's.
inline void ESWAP(uint16_t* v, bool swap) {
    if (swap) BSWAP(v);
}
inline void ESWAP(uint32_t* v, bool swap) {
    if (swap) BSWAP(v);
}
inline void ESWAP(int32_t* v, bool swap) {
    if (swap) BSWAP(v);
}

// The first character is the low byte, so the code's bytes in memory read a, b (c, d).
constexpr uint16_t Char2WORD(char a, char b) {
    return static_cast<uint16_t>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b) << 8);
}
constexpr uint32_t Char2DWORD(char a, char b, char c, char d) {
    return uint32_t{static_cast<uint8_t>(a)} | uint32_t{static_cast<uint8_t>(b)} << 8 |
           uint32_t{static_cast<uint8_t>(c)} << 16 | uint32_t{static_cast<uint8_t>(d)} << 24;
}

} // namespace kiln
