#pragma once
// Transposes of a square block of 8-bit or 1-bit pixels whose source rows come one pointer
// each: new row j holds pixel j of every source row, in the rows' order; reversed, it goes to
// new row side - 1 - j instead. They do the pixel work of the quarter turns of tiled images,
// 16 x 16 bytes at a time with SSE2 (every x86-64 processor has it), one pixel at a time
// elsewhere.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kiln::tile_transpose {

#if defined(__SSE2__)
// Sixteen rows of sixteen bytes become their transpose. Each round interleaves row i with row
// i + 8, which rotates the four bits of the row index and the four of the byte index by one
// place; four rounds swap them.
inline void Transpose16x16(__m128i v[16]) {
    for (int round = 0; round < 4; ++round) {
        __m128i t[16];
        for (int i = 0; i < 8; ++i) {
            t[2 * i] = _mm_unpacklo_epi8(v[i], v[i + 8]);
            t[2 * i + 1] = _mm_unpackhi_epi8(v[i], v[i + 8]);
        }
        for (int i = 0; i < 16; ++i) v[i] = t[i];
    }
}

inline void Load16Rows(__m128i v[16], const unsigned char* const* rows, size_t offset) {
    for (int i = 0; i < 16; ++i) v[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[i] + offset));
}
#endif

// rows[0 .. side - 1] each hold side bytes; out is side rows of side bytes.
template <int side> void TransposeBytes(const unsigned char* const* rows, unsigned char* out, bool reversed) {
    static_assert(side % 16 == 0, "whole 16 x 16 blocks");
    const auto outRow = [&](int j) { return out + size_t(reversed ? side - 1 - j : j) * size_t(side); };
#if defined(__SSE2__)
    for (int g = 0; g < side; g += 16)
        for (int c = 0; c < side; c += 16) {
            __m128i v[16];
            Load16Rows(v, rows + g, size_t(c));
            Transpose16x16(v);
            for (int k = 0; k < 16; ++k)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(outRow(c + k) + g), v[k]);
        }
#else
    for (int j = 0; j < side; ++j) {
        unsigned char* o = outRow(j);
        for (int i = 0; i < side; ++i) o[i] = rows[i][j];
    }
#endif
}

// The same for 1-bit pixels, the first of each byte in its lowest bit: rows[0 .. side - 1]
// each hold side / 8 bytes; out is side rows of side / 8 bytes.
template <int side> void TransposeBits(const unsigned char* const* rows, unsigned char* out, bool reversed) {
    static_assert(side % 128 == 0, "whole blocks of 16 rows of 16 bytes");
    constexpr size_t bytes = size_t(side) / 8;
    const auto outRow = [&](int j) { return out + size_t(reversed ? side - 1 - j : j) * bytes; };
#if defined(__SSE2__)
    // Sixteen rows' byte k side by side hold bit p of new rows 8k + p, pixels 16 at a time:
    // the sign bits of the bytes, once each bit has been doubled up to the top.
    for (int g = 0; g < side; g += 16)
        for (size_t c = 0; c < bytes; c += 16) {
            __m128i v[16];
            Load16Rows(v, rows + g, c);
            Transpose16x16(v);
            for (int k = 0; k < 16; ++k) {
                __m128i b = v[k];
                for (int p = 7; p >= 0; --p) {
                    // x86 is little-endian: the low byte, rows g .. g + 7, goes first.
                    const auto mask = static_cast<uint16_t>(_mm_movemask_epi8(b));
                    std::memcpy(outRow(int(8 * (c + size_t(k))) + p) + g / 8, &mask, 2);
                    b = _mm_add_epi8(b, b);
                }
            }
        }
#else
    for (int j = 0; j < side; ++j) {
        unsigned char* o = outRow(j);
        std::memset(o, 0, bytes);
        for (int i = 0; i < side; ++i)
            o[i >> 3] = static_cast<unsigned char>(o[i >> 3] | ((rows[i][j >> 3] >> (j & 7)) & 1) << (i & 7));
    }
#endif
}

// A row of n bytes that starts at byte `at` of a and runs on into b.
inline void SpliceBytes(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t at,
                        size_t n) {
    std::memcpy(out, a + at, n - at);
    std::memcpy(out + (n - at), b, at);
}

// Eight bytes as one word, the first byte lowest, so that pixel i of a 1-bit row is bit i.
inline uint64_t Load64(const unsigned char* p) {
    uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, 8);
    } else {
        for (int i = 0; i < 8; ++i) v |= uint64_t(p[i]) << (8 * i);
    }
    return v;
}

inline void Store64(unsigned char* p, uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &v, 8);
    } else {
        for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
    }
}

// The same for a row of 1-bit pixels, `bytes` long (a multiple of 8), that starts at pixel
// `at` of a.
template <size_t bytes>
void SpliceBits(unsigned char* out, const unsigned char* a, const unsigned char* b, size_t at) {
    static_assert(bytes % 8 == 0, "whole 64-bit words");
    constexpr size_t n = bytes / 8;
    uint64_t w[2 * n];
    for (size_t k = 0; k < n; ++k) w[k] = Load64(a + 8 * k), w[n + k] = Load64(b + 8 * k);
    const size_t q = at / 64, r = at % 64;
    for (size_t k = 0; k < n; ++k)
        Store64(out + 8 * k, r ? w[q + k] >> r | w[q + k + 1] << (64 - r) : w[q + k]);
}

} // namespace kiln::tile_transpose
