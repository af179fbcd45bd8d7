// The SSE2 lane operations of the vector row kernels; every x86-64 processor has them.
#include "core/image/row_simd.h"

#include <emmintrin.h>

#define KILN_ROW_SIMD_TARGET
#include "core/image/row_simd_body.inc"

namespace kiln {

namespace {

struct Sse2 {
    using V = __m128i;
    using F = __m128;
    static constexpr int kPixels = 4;

    static V Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
    static void Store(void* p, V v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
    static V Zero() { return _mm_setzero_si128(); }
    static V Set16(int v) { return _mm_set1_epi16(short(v)); }
    static V Set32(int v) { return _mm_set1_epi32(v); }
    static V Lo8(V v) { return _mm_unpacklo_epi8(v, Zero()); }
    static V Hi8(V v) { return _mm_unpackhi_epi8(v, Zero()); }
    static V Pack16(V a, V b) { return _mm_packus_epi16(a, b); }
    static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V Mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V MulHiU16(V a, V b) { return _mm_mulhi_epu16(a, b); }
    template <int k> static V Shr16(V v) { return _mm_srli_epi16(v, k); }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    static V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
    static V Blend(V mask, V yes, V no) { return Or(And(mask, yes), AndNot(mask, no)); }
    static V CmpEq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
    template <int k> static V Shr32(V v) { return _mm_srli_epi32(v, k); }
    template <int k> static V Shl32(V v) { return _mm_slli_epi32(v, k); }
    // Pixels 2 half .. 2 half + 1 in 16-bit lanes, each one's byte k in its B, G, R lanes and 0 in A.
    template <int half, int k> static V Spread(V v) {
        const V wide = half == 0 ? Lo8(v) : Hi8(v);
        const V spread = _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, k * 0x55), k * 0x55);
        return And(spread, _mm_set1_epi64x(0x0000ffffffffffffll));
    }
    // Every pixel's alpha byte equal to v.
    static bool AlphaIs(V v, char value) {
        return (_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(value))) & 0x8888) == 0x8888;
    }
    static bool AlphaNone(V v) { return AlphaIs(v, 0); }
    static bool AlphaFull(V v) { return AlphaIs(v, char(0xff)); }
    // Byte k of every pixel, alone in its 32-bit lane.
    template <int k> static V Channel(V v) { return And(_mm_srli_epi32(v, 8 * k), Set32(255)); }
    // Pixels from four planes of values 0 .. 255.
    static V PackPlanes(V b, V g, V r, V a) {
        return Or(Or(b, _mm_slli_epi32(g, 8)), Or(_mm_slli_epi32(r, 16), _mm_slli_epi32(a, 24)));
    }
    static F CastF(V v) { return _mm_castsi128_ps(v); }
    static V CastI(F f) { return _mm_castps_si128(f); }
    static F ToFloat(V v) { return _mm_cvtepi32_ps(v); }
    static V Truncate(F f) { return _mm_cvttps_epi32(f); }
    static F SetF(float v) { return _mm_set1_ps(v); }
    static F AddF(F a, F b) { return _mm_add_ps(a, b); }
    static F SubF(F a, F b) { return _mm_sub_ps(a, b); }
    static F MulF(F a, F b) { return _mm_mul_ps(a, b); }
    // Rounds down values 0 .. 2^31, as SSE2 has no rounding of its own.
    static F Floor(F f) { return ToFloat(Truncate(f)); }
    static F DivF(F a, F b) { return _mm_div_ps(a, b); }
    static F MinF(F a, F b) { return _mm_min_ps(a, b); }
    static F MulAdd(F a, F b, F c) { return AddF(MulF(a, b), c); }
};

using Kernels = row_simd::Body<Sse2>;

} // namespace

const RowSimdTable& Sse2RowTable() {
    static constexpr RowSimdTable table = Kernels::Table("sse2");
    return table;
}

} // namespace kiln
