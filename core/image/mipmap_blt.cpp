#include "core/image/mipmap_blt.h"

#include "core/image/pixel_average.h"
#include "core/image/row_kernels.h"

#include <bit>

namespace kiln {

namespace {
constexpr int kStride = 128;
constexpr int kQuarter = 64;
} // namespace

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
        TBpp32* d = dst + j * kStride;
        for (int i = x0; i < x1; ++i, s += 2) {
            const TBpp32 &p0 = s[0], &p1 = s[1], &p2 = s[kStride], &p3 = s[kStride + 1];
            // Transparent, opaque and equal-alpha blocks need no weighting; the results match
            // the weighted average.
            if (p0.a == p1.a && p0.a == p2.a && p0.a == p3.a) {
                if (p0.a == 0) {
                    d[i] = TBpp32{0, 0, 0, 0};
                } else if (p0 == p1 && p0 == p2 && p0 == p3) {
                    d[i] = p0;
                } else {
                    d[i] = TBpp32{uint8_t((p0.b + p1.b + p2.b + p3.b) >> 2),
                                  uint8_t((p0.g + p1.g + p2.g + p3.g) >> 2),
                                  uint8_t((p0.r + p1.r + p2.r + p3.r) >> 2), p0.a};
                }
            } else {
                d[i] = PixelGetAverage2x2(s, kStride);
            }
        }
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
