// The SSE2 lane operations of the vector row kernels; every x86-64 processor has them.
#include "core/image/row_simd.h"

#include <emmintrin.h>

#define KILN_ROW_SIMD_TARGET
#include "core/image/row_simd_body.h"

namespace kiln {

namespace {

struct Sse2 {
    using V = __m128i;
    using F = __m128;
    static constexpr int kPixels = 4;
    static constexpr int kAlphaBits = 0x8888;

    static V Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
    static void Store(void* p, V v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
    static V Zero() { return _mm_setzero_si128(); }
    static V Set8(int v) { return _mm_set1_epi8(char(v)); }
    static V Set16(int v) { return _mm_set1_epi16(short(v)); }
    static V Set32(int v) { return _mm_set1_epi32(v); }
    static V Set64(long long v) { return _mm_set1_epi64x(v); }
    static V Lo8(V v) { return _mm_unpacklo_epi8(v, Zero()); }
    static V Hi8(V v) { return _mm_unpackhi_epi8(v, Zero()); }
    static V Lo16(V v) { return _mm_unpacklo_epi16(v, Zero()); }
    static V Hi16(V v) { return _mm_unpackhi_epi16(v, Zero()); }
    static V Pack16(V a, V b) { return _mm_packus_epi16(a, b); }
    static V Pack32(V a, V b) { return _mm_packs_epi32(a, b); }
    static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V Mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V Shr8(V v) { return _mm_srli_epi16(v, 8); }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    static V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
    static V CmpEq8(V a, V b) { return _mm_cmpeq_epi8(a, b); }
    static V CmpEq16(V a, V b) { return _mm_cmpeq_epi16(a, b); }
    static V CmpEq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
    template <int k> static V Shr32(V v) { return _mm_srli_epi32(v, k); }
    template <int k> static V Shl32(V v) { return _mm_slli_epi32(v, k); }
    static F SubF(F a, F b) { return _mm_sub_ps(a, b); }
    static F CastF(V v) { return _mm_castsi128_ps(v); }
    static V CastI(F f) { return _mm_castps_si128(f); }
    static int MoveMask8(V v) { return _mm_movemask_epi8(v); }
    static V Alpha16(V v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xff), 0xff); }
    static F ToFloat(V v) { return _mm_cvtepi32_ps(v); }
    static V Truncate(F f) { return _mm_cvttps_epi32(f); }
    static F SetF(float v) { return _mm_set1_ps(v); }
    static F AddF(F a, F b) { return _mm_add_ps(a, b); }
    static F MulF(F a, F b) { return _mm_mul_ps(a, b); }
    static F DivF(F a, F b) { return _mm_div_ps(a, b); }
    static F MaxF(F a, F b) { return _mm_max_ps(a, b); }
};

using Kernels = row_simd::Body<Sse2>;

} // namespace

const RowSimdTable& Sse2RowTable() {
    static constexpr RowSimdTable table{"sse2", Kernels::Normal, Kernels::OntoAlphaRow, Kernels::Multiply,
                                        Kernels::Screen};
    return table;
}

} // namespace kiln
