// The vector form of the Gaussian blur's 32-bit lines. A pixel's four sums (a, r, g, b) fill one
// 128-bit lane; the means are taken in doubles as the portable RoundedMean takes them. Only
// these functions carry the AVX2 target, so the rest of the program runs on any x86-64.
#include "core/filters/gauss_blur_lines.h"

#include <immintrin.h>

#include <algorithm>
#include <atomic>

#define KILN_GAUSS_AVX2 __attribute__((target("avx2")))

namespace kiln::gauss_lines {

namespace {

std::atomic<bool> g_allowed{true};

using Term = TTerm<TBpp32>;
static_assert(sizeof(Term) == 16, "a pixel's sums fill one 128-bit lane");

// RoundedMean of every channel: alpha over the weights, colour over alpha; zero without alpha.
KILN_GAUSS_AVX2 inline TBpp32 Mean(__m128i sum, int32_t weights, double inverseWeights) {
    const int32_t a = _mm_cvtsi128_si32(sum);
    if (a <= 0) return TBpp32{};
    const double perAlpha = Inverse(a);
    const __m128i halves = _mm_setr_epi32(weights / 2, a / 2, a / 2, a / 2);
    const __m256d quotient = _mm256_mul_pd(_mm256_cvtepi32_pd(_mm_add_epi32(sum, halves)),
                                           _mm256_setr_pd(inverseWeights, perAlpha, perAlpha, perAlpha));
    const __m128i levels = _mm256_cvttpd_epi32(_mm256_add_pd(quotient, _mm256_set1_pd(0x1p-40)));
    // Lanes a, r, g, b to the bytes b, g, r, a.
    const __m128i order = _mm_setr_epi8(12, 8, 4, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const uint32_t word = uint32_t(_mm_cvtsi128_si32(_mm_shuffle_epi8(levels, order)));
    return TBpp32{uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
}

KILN_GAUSS_AVX2 inline __m128i Load(const Term* t) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
}

KILN_GAUSS_AVX2 inline __m256i Load2(const Term* t) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t));
}

// RoundedMean of four sums with their halved counts and inverses.
KILN_GAUSS_AVX2 inline __m128i Levels(__m128i sum, __m128i half, __m256d inverse) {
    const __m256d quotient = _mm256_mul_pd(_mm256_cvtepi32_pd(_mm_add_epi32(sum, half)), inverse);
    return _mm256_cvttpd_epi32(_mm256_add_pd(quotient, _mm256_set1_pd(0x1p-40)));
}

// Mean of sums[0 .. 3], four pixels at once: their sums turned to rows of a, r, g and b, one
// division for the four alphas, the levels packed back to pixels.
KILN_GAUSS_AVX2 inline __m128i Means4(const Term* sums, int32_t weights, __m256d inverseWeights) {
    const __m128i s0 = Load(sums), s1 = Load(sums + 1), s2 = Load(sums + 2), s3 = Load(sums + 3);
    const __m128i lo01 = _mm_unpacklo_epi32(s0, s1), lo23 = _mm_unpacklo_epi32(s2, s3);
    const __m128i hi01 = _mm_unpackhi_epi32(s0, s1), hi23 = _mm_unpackhi_epi32(s2, s3);
    const __m128i a = _mm_unpacklo_epi64(lo01, lo23), r = _mm_unpackhi_epi64(lo01, lo23);
    const __m128i g = _mm_unpacklo_epi64(hi01, hi23), b = _mm_unpackhi_epi64(hi01, hi23);
    // A pixel without alpha reads zero in every channel; its quotients are thrown away.
    const __m128i some = _mm_cmpgt_epi32(a, _mm_setzero_si128());
    const __m256d perAlpha = _mm256_div_pd(_mm256_set1_pd(1.0), _mm256_cvtepi32_pd(a));
    const __m128i halfAlpha = _mm_srli_epi32(a, 1);
    const __m128i bl = Levels(b, halfAlpha, perAlpha), gl = Levels(g, halfAlpha, perAlpha);
    const __m128i rl = Levels(r, halfAlpha, perAlpha);
    const __m128i al = Levels(a, _mm_set1_epi32(weights / 2), inverseWeights);
    // Rows of b, g, r, a bytes, then the bytes of each pixel together.
    const __m128i rows = _mm_packus_epi16(_mm_packus_epi32(bl, gl), _mm_packus_epi32(rl, al));
    const __m128i pixels =
        _mm_shuffle_epi8(rows, _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15));
    return _mm_and_si128(pixels, some);
}

KILN_GAUSS_AVX2 bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

} // namespace

bool VectorLines() {
    return g_allowed.load(std::memory_order_relaxed) && HasAvx2();
}

void AllowVectorLines(bool allow) {
    g_allowed.store(allow, std::memory_order_relaxed);
}

KILN_GAUSS_AVX2 void MeansAvx2(const Term* sums, TBpp32* out, int from, int to, int32_t weights) {
    const double inverse = Inverse(weights);
    const __m256d inverseWeights = _mm256_set1_pd(inverse);
    int p = from;
    for (; p + 4 <= to; p += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p), Means4(sums + p, weights, inverseWeights));
    for (; p < to; ++p) out[p] = Mean(Load(sums + p), weights, inverse);
}

KILN_GAUSS_AVX2 void TermsAvx2(const TBpp32* in, Term* t, int lo, int hi) {
    // Each pixel's bytes b, g, r, a turned to a, r, g, b, then (1, r, g, b) times alpha.
    const __m128i order = _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i ones = _mm256_set1_epi32(1);
    int i = lo;
    for (; i + 2 <= hi; i += 2) {
        const __m128i two =
            _mm_shuffle_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i)), order);
        const __m256i arg = _mm256_cvtepu8_epi32(two);
        const __m256i alpha = _mm256_shuffle_epi32(arg, 0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(t + i),
                            _mm256_mullo_epi32(alpha, _mm256_blend_epi32(arg, ones, 0x11)));
    }
    for (; i < hi; ++i) t[i] = Term::Of(in[i]);
}

KILN_GAUSS_AVX2 void ExactInteriorAvx2(const Term* t, Term* sums, TBpp32* out, int from, int to, const int* w,
                                       int h, int32_t total) {
    int p = from;
    // Two pixels at a time, one in each half.
    for (; p + 2 <= to; p += 2) {
        __m256i sum = _mm256_mullo_epi32(Load2(t + p), _mm256_set1_epi32(w[0]));
        for (int m = 1; m <= h; ++m)
            sum =
                _mm256_add_epi32(sum, _mm256_mullo_epi32(_mm256_add_epi32(Load2(t + p - m), Load2(t + p + m)),
                                                         _mm256_set1_epi32(w[m])));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + p), sum);
    }
    for (; p < to; ++p) {
        __m128i sum = _mm_mullo_epi32(Load(t + p), _mm_set1_epi32(w[0]));
        for (int m = 1; m <= h; ++m)
            sum = _mm_add_epi32(
                sum, _mm_mullo_epi32(_mm_add_epi32(Load(t + p - m), Load(t + p + m)), _mm_set1_epi32(w[m])));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + p), sum);
    }
    MeansAvx2(sums, out, from, to, total);
}

KILN_GAUSS_AVX2 void BoxLineAvx2(const Term* t, Term* sums, TBpp32* out, int lo, int hi, int n) {
    __m128i sum = _mm_setzero_si128();
    int32_t count = 0;
    for (int i = lo; i < std::min(hi, lo + n); ++i, ++count) sum = _mm_add_epi32(sum, Load(t + i));
    // The whole window lies within the line from lo + n to hi - n - 1: its means share one count.
    const int from = std::min(hi, lo + n), to = std::max(from, hi - n);
    for (int p = lo; p < hi; ++p) {
        if (p + n < hi) sum = _mm_add_epi32(sum, Load(t + p + n)), ++count;
        if (p - n - 1 >= lo) sum = _mm_sub_epi32(sum, Load(t + p - n - 1)), --count;
        if (p < from || p >= to)
            out[p] = Mean(sum, count, Inverse(count));
        else
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + p), sum);
    }
    MeansAvx2(sums, out, from, to, 2 * n + 1);
}

KILN_GAUSS_AVX2 void SlideAvx2(Term* sums, const Term* t, int from, int to, bool add) {
    int i = from;
    for (; i + 2 <= to; i += 2) {
        const __m256i s = Load2(sums + i), v = Load2(t + i);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + i),
                            add ? _mm256_add_epi32(s, v) : _mm256_sub_epi32(s, v));
    }
    if (i < to) {
        const __m128i s = Load(sums + i), v = Load(t + i);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + i),
                         add ? _mm_add_epi32(s, v) : _mm_sub_epi32(s, v));
    }
}

KILN_GAUSS_AVX2 void WeightedRowsAvx2(const Term* const* rows, const int* w, int h, Term* sums, int count) {
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        __m256i sum = _mm256_mullo_epi32(Load2(rows[h] + i), _mm256_set1_epi32(w[0]));
        for (int m = 1; m <= h; ++m)
            sum = _mm256_add_epi32(
                sum, _mm256_mullo_epi32(_mm256_add_epi32(Load2(rows[h - m] + i), Load2(rows[h + m] + i)),
                                        _mm256_set1_epi32(w[m])));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + i), sum);
    }
    if (i < count) {
        __m128i sum = _mm_mullo_epi32(Load(rows[h] + i), _mm_set1_epi32(w[0]));
        for (int m = 1; m <= h; ++m)
            sum = _mm_add_epi32(sum,
                                _mm_mullo_epi32(_mm_add_epi32(Load(rows[h - m] + i), Load(rows[h + m] + i)),
                                                _mm_set1_epi32(w[m])));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + i), sum);
    }
}

} // namespace kiln::gauss_lines
