// The AVX-512 lane operations of the vector row kernels: sixteen pixels a block, byte and word
// lanes from AVX-512BW, vector masks from AVX-512DQ. Only these functions carry those targets;
// the table is chosen only where the processor reports all three.
#include "core/image/row_simd.h"

// GCC 12's AVX-512 header makes its "undefined" vectors from an uninitialised variable and warns
// at every inlined use of them; nothing here reads such a lane.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>

#define KILN_ROW_SIMD_TARGET __attribute__((target("avx512f,avx512bw,avx512dq")))
#include "core/image/row_simd_body.inc"

namespace kiln {

namespace {

struct Avx512 {
    using V = __m512i;
    using F = __m512;
    static constexpr int kPixels = 16;

    KILN_ROW_SIMD_TARGET static V Load(const void* p) { return _mm512_loadu_si512(p); }
    KILN_ROW_SIMD_TARGET static void Store(void* p, V v) { _mm512_storeu_si512(p, v); }
    KILN_ROW_SIMD_TARGET static V Zero() { return _mm512_setzero_si512(); }
    KILN_ROW_SIMD_TARGET static V Set16(int v) { return _mm512_set1_epi16(short(v)); }
    KILN_ROW_SIMD_TARGET static V Set32(int v) { return _mm512_set1_epi32(v); }
    // The same 16 bytes in every 128-bit lane.
    KILN_ROW_SIMD_TARGET static V EveryLane(__m128i v) { return _mm512_broadcast_i32x4(v); }
    KILN_ROW_SIMD_TARGET static V Lo8(V v) { return _mm512_unpacklo_epi8(v, Zero()); }
    KILN_ROW_SIMD_TARGET static V Hi8(V v) { return _mm512_unpackhi_epi8(v, Zero()); }
    KILN_ROW_SIMD_TARGET static V Pack16(V a, V b) { return _mm512_packus_epi16(a, b); }
    KILN_ROW_SIMD_TARGET static V Add16(V a, V b) { return _mm512_add_epi16(a, b); }
    KILN_ROW_SIMD_TARGET static V Sub16(V a, V b) { return _mm512_sub_epi16(a, b); }
    KILN_ROW_SIMD_TARGET static V Mul16(V a, V b) { return _mm512_mullo_epi16(a, b); }
    KILN_ROW_SIMD_TARGET static V MulHiU16(V a, V b) { return _mm512_mulhi_epu16(a, b); }
    template <int k> KILN_ROW_SIMD_TARGET static V Shr16(V v) { return _mm512_srli_epi16(v, k); }
    KILN_ROW_SIMD_TARGET static V And(V a, V b) { return _mm512_and_si512(a, b); }
    KILN_ROW_SIMD_TARGET static V Or(V a, V b) { return _mm512_or_si512(a, b); }
    KILN_ROW_SIMD_TARGET static V AndNot(V a, V b) { return _mm512_andnot_si512(a, b); }
    // mask ? yes : no, bit by bit, in one ternary-logic instruction.
    KILN_ROW_SIMD_TARGET static V Blend(V mask, V yes, V no) {
        return _mm512_ternarylogic_epi32(mask, yes, no, 0xca);
    }
    KILN_ROW_SIMD_TARGET static V CmpEq32(V a, V b) {
        return _mm512_movm_epi32(_mm512_cmpeq_epi32_mask(a, b));
    }
    template <int k> KILN_ROW_SIMD_TARGET static V Shr32(V v) { return _mm512_srli_epi32(v, k); }
    template <int k> KILN_ROW_SIMD_TARGET static V Shl32(V v) { return _mm512_slli_epi32(v, k); }
    // Pixels 2 half .. 2 half + 1 of each 128-bit lane in 16-bit lanes, as Lo8 and Hi8 order
    // them, each one's byte k in its B, G, R lanes and 0 in A: one byte shuffle of the pixels.
    template <int half, int k> KILN_ROW_SIMD_TARGET static V Spread(V v) {
        constexpr char z = char(0x80), a = char(8 * half + k), b = char(8 * half + 4 + k);
        return _mm512_shuffle_epi8(v,
                                   EveryLane(_mm_setr_epi8(a, z, a, z, a, z, z, z, b, z, b, z, b, z, z, z)));
    }
    KILN_ROW_SIMD_TARGET static V AlphaBytes() { return Set32(int(0xff000000u)); }
    KILN_ROW_SIMD_TARGET static bool AlphaNone(V v) { return _mm512_test_epi32_mask(v, AlphaBytes()) == 0; }
    KILN_ROW_SIMD_TARGET static bool AlphaFull(V v) {
        return _mm512_cmpge_epu32_mask(v, AlphaBytes()) == __mmask16(0xffff);
    }
    // Byte k of every pixel, alone in its 32-bit lane.
    template <int k> KILN_ROW_SIMD_TARGET static V Channel(V v) {
        if constexpr (k == 0) {
            return And(v, Set32(255));
        } else {
            constexpr char z = char(0x80); // a shuffle index that zeroes its byte
            return _mm512_shuffle_epi8(
                v, EveryLane(_mm_setr_epi8(k, z, z, z, 4 + k, z, z, z, 8 + k, z, z, z, 12 + k, z, z, z)));
        }
    }
    // Pixels from four planes of values 0 .. 255: two packs leave each 128-bit lane as four
    // blue, four green, four red and four alpha bytes, and one shuffle interleaves them.
    KILN_ROW_SIMD_TARGET static V PackPlanes(V b, V g, V r, V a) {
        const V planar = _mm512_packus_epi16(_mm512_packus_epi32(b, g), _mm512_packus_epi32(r, a));
        return _mm512_shuffle_epi8(
            planar, EveryLane(_mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15)));
    }
    KILN_ROW_SIMD_TARGET static F CastF(V v) { return _mm512_castsi512_ps(v); }
    KILN_ROW_SIMD_TARGET static V CastI(F f) { return _mm512_castps_si512(f); }
    KILN_ROW_SIMD_TARGET static F ToFloat(V v) { return _mm512_cvtepi32_ps(v); }
    KILN_ROW_SIMD_TARGET static V Truncate(F f) { return _mm512_cvttps_epi32(f); }
    KILN_ROW_SIMD_TARGET static F SetF(float v) { return _mm512_set1_ps(v); }
    KILN_ROW_SIMD_TARGET static F AddF(F a, F b) { return _mm512_add_ps(a, b); }
    KILN_ROW_SIMD_TARGET static F SubF(F a, F b) { return _mm512_sub_ps(a, b); }
    KILN_ROW_SIMD_TARGET static F MulF(F a, F b) { return _mm512_mul_ps(a, b); }
    KILN_ROW_SIMD_TARGET static F Floor(F f) {
        return _mm512_roundscale_ps(f, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    }
    KILN_ROW_SIMD_TARGET static F DivF(F a, F b) { return _mm512_div_ps(a, b); }
    KILN_ROW_SIMD_TARGET static F MinF(F a, F b) { return _mm512_min_ps(a, b); }
    KILN_ROW_SIMD_TARGET static F MulAdd(F a, F b, F c) { return _mm512_fmadd_ps(a, b, c); }
};

using Kernels = row_simd::Body<Avx512>;

} // namespace

const RowSimdTable& Avx512RowTable() {
    static constexpr RowSimdTable table = Kernels::Table("avx512");
    return table;
}

} // namespace kiln
