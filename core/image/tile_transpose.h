#pragma once
// Transposes of a square tile of 8-bit or 1-bit pixels whose source rows come one pointer
// each: new row j holds pixel j of every source row, in the rows' order; reversed, it goes to
// new row side - 1 - j instead. A spliced source row starts at pixel `at` (1 .. side - 1) of
// rows[i] and runs on into next[i], as a row of a tile that straddles two cells does. They do
// the pixel work of the quarter turns of tiled images: 16 x 16 bytes at a time with SSE2
// (every x86-64 processor has it), 1-bit tiles 32 rows at a time with AVX2 where the processor
// has it, and one pixel at a time in the portable forms, which other processors use and the
// tests hold the fast ones to.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KILN_TRANSPOSE_AVX2 1
#endif

namespace kiln::tile_transpose {

namespace portable {

template <int side> void TransposeBytes(const unsigned char* const* rows, unsigned char* out, bool reversed) {
    for (int j = 0; j < side; ++j) {
        unsigned char* o = out + size_t(reversed ? side - 1 - j : j) * size_t(side);
        for (int i = 0; i < side; ++i) o[i] = rows[i][j];
    }
}

// 1-bit pixels lie first in each byte's lowest bit; each row is side / 8 bytes.
template <int side> void TransposeBits(const unsigned char* const* rows, unsigned char* out, bool reversed) {
    constexpr size_t bytes = size_t(side) / 8;
    for (int j = 0; j < side; ++j) {
        unsigned char* o = out + size_t(reversed ? side - 1 - j : j) * bytes;
        std::memset(o, 0, bytes);
        for (int i = 0; i < side; ++i)
            o[i >> 3] = static_cast<unsigned char>(o[i >> 3] | ((rows[i][j >> 3] >> (j & 7)) & 1) << (i & 7));
    }
}

template <int side>
void TransposeSplicedBits(const unsigned char* const* rows, const unsigned char* const* next, size_t at,
                          unsigned char* out, bool reversed) {
    constexpr size_t bytes = size_t(side) / 8;
    unsigned char spliced[side][bytes];
    const unsigned char* splicedRows[side];
    const size_t skip = at / 8, shift = at % 8;
    for (int i = 0; i < side; ++i) {
        unsigned char both[2 * bytes + 1] = {};
        std::memcpy(both, rows[i], bytes);
        std::memcpy(both + bytes, next[i], bytes);
        for (size_t k = 0; k < bytes; ++k)
            spliced[i][k] =
                static_cast<unsigned char>(both[skip + k] >> shift | both[skip + k + 1] << (8 - shift));
        splicedRows[i] = spliced[i];
    }
    TransposeBits<side>(splicedRows, out, reversed);
}

} // namespace portable

#if defined(__SSE2__)
namespace sse2 {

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

inline __m128i Load16(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The 16 bytes of 1-bit row i, as they stand.
struct TBitRows {
    const unsigned char* const* rows;
    __m128i operator()(int i) const { return Load16(rows[i]); }
};

// The 16 bytes of 1-bit row i spliced as they are loaded: the two 64-bit words from word
// at / 64 of the four in both rows, shifted down by at % 64 bits with the bits of the words
// above coming in (none for a shift of 0: a shift by 64 clears).
template <bool fromSecondWord> struct TSplicedBitRows {
    const unsigned char* const* rows;
    const unsigned char* const* next;
    __m128i down, up;
    TSplicedBitRows(const unsigned char* const* r, const unsigned char* const* n, size_t at)
        : rows(r), next(n), down(_mm_cvtsi32_si128(int(at % 64))), up(_mm_cvtsi32_si128(int(64 - at % 64))) {}
    __m128i operator()(int i) const {
        const __m128i a = Load16(rows[i]), b = Load16(next[i]);
        const __m128i middle = _mm_castpd_si128(_mm_shuffle_pd(_mm_castsi128_pd(a), _mm_castsi128_pd(b), 1));
        const __m128i low = fromSecondWord ? middle : a, high = fromSecondWord ? b : middle;
        return _mm_or_si128(_mm_srl_epi64(low, down), _mm_sll_epi64(high, up));
    }
};

// Calls f with the loader of the rows, spliced or not, and `reversed` as a constant.
template <class F>
void WithBitRows(const unsigned char* const* rows, const unsigned char* const* next, size_t at, bool reversed,
                 F f) {
    const auto withOrder = [&](auto load) {
        reversed ? f(load, std::true_type{}) : f(load, std::false_type{});
    };
    if (!next)
        withOrder(TBitRows{rows});
    else if (at >= 64)
        withOrder(TSplicedBitRows<true>(rows, next, at));
    else
        withOrder(TSplicedBitRows<false>(rows, next, at));
}

// The 1-bit transpose of 128 rows of 128 pixels, each row's 16 bytes from load(i). Sixteen
// rows' byte k side by side hold bit p of new rows 8k + p, sixteen pixels of each: the sign
// bits of the bytes, once each bit has been doubled up to the top.
template <bool reversed, class Load> void BitRows(Load load, unsigned char* out) {
    constexpr ptrdiff_t down = reversed ? -16 : 16;
    for (int g = 0; g < 128; g += 16) {
        __m128i v[16];
        for (int i = 0; i < 16; ++i) v[i] = load(g + i);
        Transpose16x16(v);
        // Bit 7 of byte k is new row 8k + 7.
        unsigned char* o = out + (reversed ? 120 : 7) * 16 + g / 8;
        for (int k = 0; k < 16; ++k, o += 8 * down) {
            __m128i b = v[k];
            for (int p = 0; p < 8; ++p) {
                // x86 is little-endian: the low byte, rows g .. g + 7, goes first.
                const auto mask = static_cast<uint16_t>(_mm_movemask_epi8(b));
                std::memcpy(o - p * down, &mask, 2);
                b = _mm_add_epi8(b, b);
            }
        }
    }
}

template <int side> void TransposeBytes(const unsigned char* const* rows, unsigned char* out, bool reversed) {
    static_assert(side % 16 == 0, "whole 16 x 16 blocks");
    for (int g = 0; g < side; g += 16)
        for (int c = 0; c < side; c += 16) {
            __m128i v[16];
            for (int i = 0; i < 16; ++i) v[i] = Load16(rows[g + i] + c);
            Transpose16x16(v);
            for (int k = 0; k < 16; ++k) {
                const int j = c + k;
                unsigned char* o = out + size_t(reversed ? side - 1 - j : j) * size_t(side) + size_t(g);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v[k]);
            }
        }
}

// Bits with next null are not spliced.
inline void TransposeBits(const unsigned char* const* rows, const unsigned char* const* next, size_t at,
                          unsigned char* out, bool reversed) {
    WithBitRows(rows, next, at, reversed,
                [&](auto load, auto order) { sse2::BitRows<decltype(order)::value>(load, out); });
}

} // namespace sse2
#endif

#if defined(KILN_TRANSPOSE_AVX2)
namespace avx2 {

#define KILN_AVX2 __attribute__((target("avx2")))

inline bool Available() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

// Two 16 x 16 transposes side by side, one in each 128-bit half.
KILN_AVX2 inline void Transpose16x16Twice(__m256i v[16]) {
    for (int round = 0; round < 4; ++round) {
        __m256i t[16];
        for (int i = 0; i < 8; ++i) {
            t[2 * i] = _mm256_unpacklo_epi8(v[i], v[i + 8]);
            t[2 * i + 1] = _mm256_unpackhi_epi8(v[i], v[i + 8]);
        }
        for (int i = 0; i < 16; ++i) v[i] = t[i];
    }
}

// sse2::BitRows with rows g + i and g + 16 + i in the halves of one vector, so that each
// sign-bit mask is 32 pixels of a new row.
template <bool reversed, class Load> KILN_AVX2 void BitRows(Load load, unsigned char* out) {
    constexpr ptrdiff_t down = reversed ? -16 : 16;
    for (int g = 0; g < 128; g += 32) {
        __m256i v[16];
        for (int i = 0; i < 16; ++i)
            v[i] = _mm256_inserti128_si256(_mm256_castsi128_si256(load(g + i)), load(g + 16 + i), 1);
        Transpose16x16Twice(v);
        unsigned char* o = out + (reversed ? 120 : 7) * 16 + g / 8;
        for (int k = 0; k < 16; ++k, o += 8 * down) {
            __m256i b = v[k];
            for (int p = 0; p < 8; ++p) {
                const auto mask = static_cast<uint32_t>(_mm256_movemask_epi8(b));
                std::memcpy(o - p * down, &mask, 4);
                b = _mm256_add_epi8(b, b);
            }
        }
    }
}

inline void TransposeBits(const unsigned char* const* rows, const unsigned char* const* next, size_t at,
                          unsigned char* out, bool reversed) {
    sse2::WithBitRows(rows, next, at, reversed,
                      [&](auto load, auto order) { avx2::BitRows<decltype(order)::value>(load, out); });
}

#undef KILN_AVX2

} // namespace avx2
#endif

// rows[0 .. side - 1] each hold side bytes; out is side rows of side bytes.
template <int side> void TransposeBytes(const unsigned char* const* rows, unsigned char* out, bool reversed) {
#if defined(__SSE2__)
    sse2::TransposeBytes<side>(rows, out, reversed);
#else
    portable::TransposeBytes<side>(rows, out, reversed);
#endif
}

// The rows are spliced into a buffer first: one straddling row costs two short copies.
template <int side>
void TransposeSplicedBytes(const unsigned char* const* rows, const unsigned char* const* next, size_t at,
                           unsigned char* out, bool reversed) {
    alignas(16) unsigned char spliced[side][side];
    const unsigned char* splicedRows[side];
    for (int i = 0; i < side; ++i) {
        std::memcpy(spliced[i], rows[i] + at, side - at);
        std::memcpy(spliced[i] + (side - at), next[i], at);
        splicedRows[i] = spliced[i];
    }
    TransposeBytes<side>(splicedRows, out, reversed);
}

// rows[0 .. 127] each hold 16 bytes, and so does each row of out.
template <int side> void TransposeBits(const unsigned char* const* rows, unsigned char* out, bool reversed) {
    static_assert(side == 128, "rows of one 16-byte vector");
#if defined(KILN_TRANSPOSE_AVX2)
    if (avx2::Available()) return avx2::TransposeBits(rows, nullptr, 0, out, reversed);
#endif
#if defined(__SSE2__)
    sse2::TransposeBits(rows, nullptr, 0, out, reversed);
#else
    portable::TransposeBits<side>(rows, out, reversed);
#endif
}

template <int side>
void TransposeSplicedBits(const unsigned char* const* rows, const unsigned char* const* next, size_t at,
                          unsigned char* out, bool reversed) {
    static_assert(side == 128, "rows of one 16-byte vector");
#if defined(KILN_TRANSPOSE_AVX2)
    if (avx2::Available()) return avx2::TransposeBits(rows, next, at, out, reversed);
#endif
#if defined(__SSE2__)
    sse2::TransposeBits(rows, next, at, out, reversed);
#else
    portable::TransposeSplicedBits<side>(rows, next, at, out, reversed);
#endif
}

} // namespace kiln::tile_transpose
