#pragma once
// One row of a 1-bit tile (128 pixels in 16 bytes, pixel 8k + i in bit i of byte k) as one
// 128-bit word, so rows move, shift and reverse whole rather than a bit at a time.
#include <bit>
#include <cstdint>
#include <cstring>

namespace kiln::tile_row_bits {

static_assert(std::endian::native == std::endian::little, "pixel i of a row must be bit i of the word");

using TRowWord = unsigned __int128;
constexpr int kRowPixels = 128;

inline TRowWord Load(const unsigned char* row) {
    TRowWord v;
    std::memcpy(&v, row, sizeof v);
    return v;
}

inline void Store(unsigned char* row, TRowWord v) {
    std::memcpy(row, &v, sizeof v);
}

inline TRowWord LowBits(int n) {
    return n >= kRowPixels ? ~TRowWord(0) : (TRowWord(1) << n) - 1;
}

inline uint64_t Reverse64(uint64_t v) {
    v = ((v >> 1) & 0x5555555555555555u) | ((v & 0x5555555555555555u) << 1);
    v = ((v >> 2) & 0x3333333333333333u) | ((v & 0x3333333333333333u) << 2);
    v = ((v >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((v & 0x0F0F0F0F0F0F0F0Fu) << 4);
    return __builtin_bswap64(v);
}

inline TRowWord Reverse(TRowWord v) {
    return (TRowWord(Reverse64(uint64_t(v))) << 64) | Reverse64(uint64_t(v >> 64));
}

} // namespace kiln::tile_row_bits
