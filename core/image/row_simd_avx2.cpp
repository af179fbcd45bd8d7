// The AVX2 lane operations of the vector row kernels. Only these functions carry the AVX2
// target, so the rest of the program runs on any x86-64; the table is chosen only where the
// processor reports AVX2.
#include "core/image/row_simd.h"

#include <immintrin.h>

#define KILN_ROW_SIMD_TARGET __attribute__((target("avx2")))
#include "core/image/row_simd_body.h"

namespace kiln {

namespace {

struct Avx2 {
    using V = __m256i;
    using F = __m256;
    static constexpr int kPixels = 8;
    static constexpr int kAlphaBits = int(0x88888888u);

    KILN_ROW_SIMD_TARGET static V Load(const void* p) {
        return _mm256_loadu_si256(static_cast<const __m256i*>(p));
    }
    KILN_ROW_SIMD_TARGET static void Store(void* p, V v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
    KILN_ROW_SIMD_TARGET static V Zero() { return _mm256_setzero_si256(); }
    KILN_ROW_SIMD_TARGET static V Set8(int v) { return _mm256_set1_epi8(char(v)); }
    KILN_ROW_SIMD_TARGET static V Set16(int v) { return _mm256_set1_epi16(short(v)); }
    KILN_ROW_SIMD_TARGET static V Set32(int v) { return _mm256_set1_epi32(v); }
    KILN_ROW_SIMD_TARGET static V Set64(long long v) { return _mm256_set1_epi64x(v); }
    KILN_ROW_SIMD_TARGET static V Lo8(V v) { return _mm256_unpacklo_epi8(v, Zero()); }
    KILN_ROW_SIMD_TARGET static V Hi8(V v) { return _mm256_unpackhi_epi8(v, Zero()); }
    KILN_ROW_SIMD_TARGET static V Lo16(V v) { return _mm256_unpacklo_epi16(v, Zero()); }
    KILN_ROW_SIMD_TARGET static V Hi16(V v) { return _mm256_unpackhi_epi16(v, Zero()); }
    KILN_ROW_SIMD_TARGET static V Pack16(V a, V b) { return _mm256_packus_epi16(a, b); }
    KILN_ROW_SIMD_TARGET static V Pack32(V a, V b) { return _mm256_packs_epi32(a, b); }
    KILN_ROW_SIMD_TARGET static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
    KILN_ROW_SIMD_TARGET static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    KILN_ROW_SIMD_TARGET static V Mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    KILN_ROW_SIMD_TARGET static V Shr8(V v) { return _mm256_srli_epi16(v, 8); }
    KILN_ROW_SIMD_TARGET static V And(V a, V b) { return _mm256_and_si256(a, b); }
    KILN_ROW_SIMD_TARGET static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    KILN_ROW_SIMD_TARGET static V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
    KILN_ROW_SIMD_TARGET static V CmpEq8(V a, V b) { return _mm256_cmpeq_epi8(a, b); }
    KILN_ROW_SIMD_TARGET static V CmpEq16(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
    KILN_ROW_SIMD_TARGET static V CmpEq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
    template <int k> KILN_ROW_SIMD_TARGET static V Shr32(V v) { return _mm256_srli_epi32(v, k); }
    template <int k> KILN_ROW_SIMD_TARGET static V Shl32(V v) { return _mm256_slli_epi32(v, k); }
    KILN_ROW_SIMD_TARGET static F SubF(F a, F b) { return _mm256_sub_ps(a, b); }
    KILN_ROW_SIMD_TARGET static F CastF(V v) { return _mm256_castsi256_ps(v); }
    KILN_ROW_SIMD_TARGET static V CastI(F f) { return _mm256_castps_si256(f); }
    KILN_ROW_SIMD_TARGET static int MoveMask8(V v) { return _mm256_movemask_epi8(v); }
    KILN_ROW_SIMD_TARGET static V Alpha16(V v) {
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xff), 0xff);
    }
    KILN_ROW_SIMD_TARGET static F ToFloat(V v) { return _mm256_cvtepi32_ps(v); }
    KILN_ROW_SIMD_TARGET static V Truncate(F f) { return _mm256_cvttps_epi32(f); }
    KILN_ROW_SIMD_TARGET static F SetF(float v) { return _mm256_set1_ps(v); }
    KILN_ROW_SIMD_TARGET static F AddF(F a, F b) { return _mm256_add_ps(a, b); }
    KILN_ROW_SIMD_TARGET static F MulF(F a, F b) { return _mm256_mul_ps(a, b); }
    KILN_ROW_SIMD_TARGET static F DivF(F a, F b) { return _mm256_div_ps(a, b); }
    KILN_ROW_SIMD_TARGET static F MaxF(F a, F b) { return _mm256_max_ps(a, b); }
};

using Kernels = row_simd::Body<Avx2>;

} // namespace

const RowSimdTable& Avx2RowTable() {
    static constexpr RowSimdTable table{"avx2", Kernels::Normal, Kernels::OntoAlphaRow, Kernels::Multiply,
                                        Kernels::Screen};
    return table;
}

} // namespace kiln
