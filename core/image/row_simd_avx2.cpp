// The AVX2 lane operations of the vector row kernels, with FMA. Only these functions carry the
// AVX2 and FMA targets, so the rest of the program runs on any x86-64; the table is chosen only
// where the processor reports both.
#include "core/image/row_simd.h"

#include <immintrin.h>

#define KILN_ROW_SIMD_TARGET __attribute__((target("avx2,fma")))
#include "core/image/row_simd_body.inc"

namespace kiln {

namespace {

struct Avx2 {
    using V = __m256i;
    using F = __m256;
    static constexpr int kPixels = 8;

    KILN_ROW_SIMD_TARGET static V Load(const void* p) {
        return _mm256_loadu_si256(static_cast<const __m256i*>(p));
    }
    KILN_ROW_SIMD_TARGET static void Store(void* p, V v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
    KILN_ROW_SIMD_TARGET static V Zero() { return _mm256_setzero_si256(); }
    KILN_ROW_SIMD_TARGET static V Set16(int v) { return _mm256_set1_epi16(short(v)); }
    KILN_ROW_SIMD_TARGET static V Set32(int v) { return _mm256_set1_epi32(v); }
    // A byte shuffle's index, the same 16 bytes in both 128-bit halves: written out whole, it is
    // one constant in memory that a shuffle reads directly rather than one built at run time.
    template <char... b> KILN_ROW_SIMD_TARGET static V Shuffle(V v) {
        return _mm256_shuffle_epi8(v, _mm256_setr_epi8(b..., b...));
    }
    KILN_ROW_SIMD_TARGET static V Lo8(V v) { return _mm256_unpacklo_epi8(v, Zero()); }
    KILN_ROW_SIMD_TARGET static V Hi8(V v) { return _mm256_unpackhi_epi8(v, Zero()); }
    KILN_ROW_SIMD_TARGET static V Pack16(V a, V b) { return _mm256_packus_epi16(a, b); }
    KILN_ROW_SIMD_TARGET static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
    KILN_ROW_SIMD_TARGET static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    KILN_ROW_SIMD_TARGET static V Mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    KILN_ROW_SIMD_TARGET static V MulHiU16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    template <int k> KILN_ROW_SIMD_TARGET static V Shr16(V v) { return _mm256_srli_epi16(v, k); }
    KILN_ROW_SIMD_TARGET static V And(V a, V b) { return _mm256_and_si256(a, b); }
    KILN_ROW_SIMD_TARGET static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    KILN_ROW_SIMD_TARGET static V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
    KILN_ROW_SIMD_TARGET static V Blend(V mask, V yes, V no) { return _mm256_blendv_epi8(no, yes, mask); }
    KILN_ROW_SIMD_TARGET static V CmpEq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
    template <int k> KILN_ROW_SIMD_TARGET static V Shr32(V v) { return _mm256_srli_epi32(v, k); }
    template <int k> KILN_ROW_SIMD_TARGET static V Shl32(V v) { return _mm256_slli_epi32(v, k); }
    // Pixels 2 half .. 2 half + 1 of each 128-bit half in 16-bit lanes, as Lo8 and Hi8 order them,
    // each one's byte k in its B, G, R lanes and 0 in A: one byte shuffle of the packed pixels.
    template <int half, int k> KILN_ROW_SIMD_TARGET static V Spread(V v) {
        constexpr char z = char(0x80), a = char(8 * half + k), b = char(8 * half + 4 + k);
        return Shuffle<a, z, a, z, a, z, z, z, b, z, b, z, b, z, z, z>(v);
    }
    KILN_ROW_SIMD_TARGET static V AlphaBytes() { return Set32(int(0xff000000u)); }
    KILN_ROW_SIMD_TARGET static bool AlphaNone(V v) { return _mm256_testz_si256(v, AlphaBytes()); }
    KILN_ROW_SIMD_TARGET static bool AlphaFull(V v) { return _mm256_testc_si256(v, AlphaBytes()); }
    // Byte k of every pixel, alone in its 32-bit lane.
    template <int k> KILN_ROW_SIMD_TARGET static V Channel(V v) {
        if constexpr (k == 0) {
            return And(v, Set32(255));
        } else {
            constexpr char z = char(0x80); // a shuffle index that zeroes its byte
            return Shuffle<k, z, z, z, 4 + k, z, z, z, 8 + k, z, z, z, 12 + k, z, z, z>(v);
        }
    }
    // Pixels from four planes of values 0 .. 255: two packs leave each 128-bit half as four
    // blue, four green, four red and four alpha bytes, and one shuffle interleaves them.
    KILN_ROW_SIMD_TARGET static V PackPlanes(V b, V g, V r, V a) {
        const V planar = _mm256_packus_epi16(_mm256_packus_epi32(b, g), _mm256_packus_epi32(r, a));
        return Shuffle<0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15>(planar);
    }
    KILN_ROW_SIMD_TARGET static F CastF(V v) { return _mm256_castsi256_ps(v); }
    KILN_ROW_SIMD_TARGET static V CastI(F f) { return _mm256_castps_si256(f); }
    KILN_ROW_SIMD_TARGET static F ToFloat(V v) { return _mm256_cvtepi32_ps(v); }
    KILN_ROW_SIMD_TARGET static V Truncate(F f) { return _mm256_cvttps_epi32(f); }
    KILN_ROW_SIMD_TARGET static F SetF(float v) { return _mm256_set1_ps(v); }
    KILN_ROW_SIMD_TARGET static F AddF(F a, F b) { return _mm256_add_ps(a, b); }
    KILN_ROW_SIMD_TARGET static F SubF(F a, F b) { return _mm256_sub_ps(a, b); }
    KILN_ROW_SIMD_TARGET static F MulF(F a, F b) { return _mm256_mul_ps(a, b); }
    KILN_ROW_SIMD_TARGET static F Floor(F f) { return _mm256_floor_ps(f); }
    KILN_ROW_SIMD_TARGET static F DivF(F a, F b) { return _mm256_div_ps(a, b); }
    KILN_ROW_SIMD_TARGET static F MinF(F a, F b) { return _mm256_min_ps(a, b); }
    KILN_ROW_SIMD_TARGET static F MulAdd(F a, F b, F c) { return _mm256_fmadd_ps(a, b, c); }
};

using Kernels = row_simd::Body<Avx2>;

} // namespace

const RowSimdTable& Avx2RowTable() {
    static constexpr RowSimdTable table = Kernels::Table("avx2");
    return table;
}

} // namespace kiln
