#include "core/image/mipmap_blt.h"

#include "core/image/pixel_average.h"
#include "core/image/row_kernels.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kiln {

namespace {
constexpr int kStride = 128;
constexpr int kQuarter = 64;

#if defined(__SSE2__)
// Two output pixels from four source pixels of each row, in 16-bit lanes: every colour times its
// alpha (at most 255 x 255, so it fits) and the alpha times 1, summed over each block in 32-bit
// lanes, then divided by the block's alpha sum in floats, the alpha by 4. The sums are integers
// below 2^24, so floats hold them exactly; a quotient below an integer k <= 255 lies at least
// 1 / 1020 under it, far beyond a float's rounding there, so truncating gives the integer
// division's result. A block without alpha divides its zeros by 1.
__m128i ReduceTwo(__m128i top, __m128i bottom) {
    const __m128i zero = _mm_setzero_si128();
    // The alpha lanes' weight: 1.
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i alphaOne = _mm_setr_epi16(0, 0, 0, 1, 0, 0, 0, 1);
    const auto weighted = [&](__m128i px) {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xff), 0xff);
        return _mm_mullo_epi16(px, _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaOne));
    };
    const __m128i t0 = weighted(_mm_unpacklo_epi8(top, zero)), t1 = weighted(_mm_unpackhi_epi8(top, zero));
    const __m128i b0 = weighted(_mm_unpacklo_epi8(bottom, zero)),
                  b1 = weighted(_mm_unpackhi_epi8(bottom, zero));
    const auto blockSum = [&](__m128i upper, __m128i lower) {
        return _mm_add_epi32(_mm_add_epi32(_mm_unpacklo_epi16(upper, zero), _mm_unpackhi_epi16(upper, zero)),
                             _mm_add_epi32(_mm_unpacklo_epi16(lower, zero), _mm_unpackhi_epi16(lower, zero)));
    };
    const __m128 alphaLane = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, -1));
    const __m128 one = _mm_set1_ps(1.0f), four = _mm_set1_ps(4.0f);
    const auto divide = [&](__m128i sum) {
        const __m128 n = _mm_cvtepi32_ps(sum);
        const __m128 alphaSum = _mm_max_ps(_mm_shuffle_ps(n, n, 0xff), one);
        const __m128 d = _mm_or_ps(_mm_andnot_ps(alphaLane, alphaSum), _mm_and_ps(alphaLane, four));
        return _mm_cvttps_epi32(_mm_div_ps(n, d));
    };
    const __m128i q = _mm_packs_epi32(divide(blockSum(t0, b0)), divide(blockSum(t1, b1)));
    return _mm_packus_epi16(q, q);
}

// Two output pixels whose blocks each have four equal alphas: the weights cancel, so each
// channel is the plain sum of four over 4, and a block without alpha comes out empty.
__m128i ReduceTwoEven(__m128i top, __m128i bottom) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i left = _mm_add_epi16(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero));
    const __m128i right = _mm_add_epi16(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero));
    const __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(left, right), _mm_unpackhi_epi64(left, right));
    const __m128i q = _mm_srli_epi16(sum, 2);
    const __m128i px = _mm_packus_epi16(q, q);
    const __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(px, _mm_set1_epi32(int(0xff000000u))), zero);
    return _mm_andnot_si128(clear, px);
}

// Whether each block of the two has four equal alphas; ta and ba hold the rows' alpha bytes.
bool EvenAlphas(__m128i ta, __m128i ba) {
    const __m128i sideBySide = _mm_cmpeq_epi32(ta, _mm_shuffle_epi32(ta, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_movemask_epi8(_mm_and_si128(sideBySide, _mm_cmpeq_epi32(ta, ba))) == 0xffff;
}
#endif
} // namespace

void ReduceRow2x2(TBpp32* out, const TBpp32* top, const TBpp32* bottom, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i alphas = _mm_set1_epi32(int(0xff000000u));
    for (; i + 2 <= n; i += 2) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 2 * i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 2 * i));
        const __m128i ta = _mm_and_si128(t, alphas), ba = _mm_and_si128(b, alphas);
        // Empty and evenly covered blocks, the most common on a layer, skip the division.
        __m128i px;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(ta, ba), _mm_setzero_si128())) == 0xffff)
            px = _mm_setzero_si128();
        else if (EvenAlphas(ta, ba))
            px = ReduceTwoEven(t, b);
        else
            px = ReduceTwo(t, b);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), px);
    }
#endif
    for (; i < n; ++i) {
        const TBpp32 block[4] = {top[2 * i], top[2 * i + 1], bottom[2 * i], bottom[2 * i + 1]};
        out[i] = PixelGetAverage2x2(block, 2);
    }
}

void BltMipmap32(const TBpp32* src, TBpp32* dst, TBpp32 flat) {
    BltMipmap32(src, dst, flat, 0, 0, kQuarter, kQuarter);
}

void BltMipmap32(const TBpp32* src, TBpp32* dst, TBpp32 flat, int x0, int y0, int x1, int y1) {
    if (!src) {
        for (int j = y0; j < y1; ++j)
            FillTileLine(reinterpret_cast<unsigned char*>(dst + j * kStride + x0), (x1 - x0) * 4, flat);
        return;
    }
    for (int j = y0; j < y1; ++j) {
        const TBpp32* s = src + 2 * j * kStride + 2 * x0;
        ReduceRow2x2(dst + j * kStride + x0, s, s + kStride, x1 - x0);
    }
}

void BltMipmap8(const TBpp8* src, TBpp8* dst, TBpp8 flat) {
    BltMipmap8(src, dst, flat, 0, 0, kQuarter, kQuarter);
}

void BltMipmap8(const TBpp8* src, TBpp8* dst, TBpp8 flat, int x0, int y0, int x1, int y1) {
    for (int j = y0; j < y1; ++j) {
        TBpp8* d = dst + j * kStride;
        if (!src) {
            FillTileLine(reinterpret_cast<unsigned char*>(d + x0), x1 - x0, flat);
            continue;
        }
        const TBpp8* s = src + 2 * j * kStride + 2 * x0;
        for (int i = x0; i < x1; ++i, s += 2) d[i] = PixelGetAverage2x2(s, kStride);
    }
}

void BltMipmap1(const uint8_t* src, TBpp8* dst, TBpp8 flat) {
    constexpr int kRowBytes = kStride / 8;
    for (int j = 0; j < kQuarter; ++j) {
        TBpp8* d = dst + j * kStride;
        if (!src) {
            FillTileLine(reinterpret_cast<unsigned char*>(d), kQuarter, flat);
            continue;
        }
        const uint8_t* top = src + 2 * j * kRowBytes;
        const uint8_t* bottom = top + kRowBytes;
        for (int i = 0; i < kQuarter; ++i) {
            const int shift = (2 * i) & 7;
            const int bits = (top[i / 4] >> shift & 3) | (bottom[i / 4] >> shift & 3) << 2;
            const int count = std::popcount(unsigned(bits));
            d[i] = TBpp8{uint8_t(count == 4 ? 255 : 64 * count)};
        }
    }
}

} // namespace kiln
