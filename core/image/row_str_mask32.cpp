// The stretched and masked row kernels onto 32-bit rows. Unlike the plain 8-bit kernel these
// paint a zero paint colour as it is.
#include "core/image/blend.h"
#include "core/image/row_kernel.h"
#include "core/image/row_kernels.h"

#include <algorithm>

namespace kiln {

using namespace row_kernel;

namespace {

// An empty destination of the stretched kernels takes the source alpha scaled by (o + 1) / 256.
constexpr int ScaleShift8(int alpha, int o) {
    // Opacity 255 returns alpha unchanged, since 256 x alpha >> 8 is exact, and opacity 0 gives 0
    // for every byte alpha. In between it truncates: alpha 200 at o 128 gives 129 x 200 >> 8 =
    // 100.
    return ((o + 1) * alpha) >> 8;
}

// The stretched kernels differ only in their copy, normal and destination-alpha rules.
template <class Src, class Copy, class Normal, class NormalDA>
void RunStrOp(const CBltInfo<TBpp32>* info, const Src* src, TBpp32* dst, int dx, int n, int sx16, int step16,
              Copy copy, Normal normal, NormalDA normalDA) {
    // The rule is passed as its own type, so the switch on op runs once per row and not once per
    // pixel.
    auto run = [&](auto f) { RunStr(src, sx16, step16, dst, dx, n, f); };
    switch (info->op) {
    case BltCopy:
        run(copy);
        break;
    case BltNormal:
        run(normal);
        break;
    case BltNormalDA:
        run(normalDA);
        break;
    // Any other op leaves the row untouched.
    default:
        break;
    }
}

} // namespace

// The unnamed int between sx16 and step16 is ignored. info is read without a null check, unlike
// src and dst.
void BltStr(const CBltInfo<TBpp32>* info, const TBpp32* src, TBpp32* dst, int dx, int n, int sx16, int,
            int step16) {
    if (!src || !dst || n <= 0) return;
    const uint8_t o = info->opacity;
    RunStrOp(
        info, src, dst, dx, n, sx16, step16, [](TBpp32& d, TBpp32 s) { d = s; },
        [o](TBpp32& d, TBpp32 s) { NormalOnto(d, s, o); },
        [o](TBpp32& d, TBpp32 s) { NormalOntoDA<TBpp32, ScaleShift8>(d, s, o); });
}

void BltStr(const CBltInfo<TBpp32>* info, const TBpp8* src, TBpp32* dst, int dx, int n, int sx16, int,
            int step16) {
    if (!src || !dst || n <= 0) return;
    const uint8_t o = info->opacity;
    const TBpp32 c = info->paintColor;
    // Copy puts the coverage byte in place of the paint's alpha and ignores opacity; the other two
    // rules scale coverage by it.
    RunStrOp(
        info, src, dst, dx, n, sx16, step16, [c](TBpp32& d, TBpp8 s) { d = WithAlpha(c, s.v); },
        [c, o](TBpp32& d, TBpp8 s) {
            if (s.v == 0) return;
            const int l = Div255(s.v * o);
            // l reaches 255 only when coverage and opacity are both 255; 255 x 254 already gives
            // 254.
            if (l == 255)
                d = c;
            else
                PixelSet(&d, &c, uint8_t(l));
        },
        [c, o](TBpp32& d, TBpp8 s) {
            if (s.v > 0) PixelSetDA(&d, &c, uint8_t(Div255(s.v * o)));
        });
}

void BltStr(const CBltInfo<TBpp32>* info, const TBpp1* src, TBpp32* dst, int dx, int n, int sx16, int,
            int step16) {
    if (!src || !dst || n <= 0) return;
    const uint8_t o = info->opacity;
    const TBpp32 c = info->paintColor;
    // Copy ignores paint colour and opacity: a set bit writes opaque black, a clear one opaque
    // white. The other rules paint set bits only.
    RunStrOp(
        info, src, dst, dx, n, sx16, step16,
        [](TBpp32& d, uint8_t b) { d = Bpp32(b ? 0xff000000u : 0xffffffffu); },
        [c, o](TBpp32& d, uint8_t b) {
            if (b) PixelSet(&d, &c, o);
        },
        [c, o](TBpp32& d, uint8_t b) {
            if (b) PixelSetDA(&d, &c, o);
        });
}

void BltMask(const CBltInfo<TBpp32>* info, const TBpp8* src, int sx, TBpp32* dst, int dx, int n,
             const TBpp8* mask) {
    if (!src || !dst || !mask || n <= 0) return;
    const int op = info->op;
    const uint8_t o = info->opacity;
    const TBpp32 c = info->paintColor;
    // Rejecting other ops here lets the final else of the pixel rule mean erase.
    if (op != BltNormal && op != BltNormalDA && op != BltErase) return;
    RunMask(src, sx, dst, dx, n, mask, [&](TBpp32& d, int s, int m) {
        if (s == 0 || m == 0) return;
        // Opacity and then mask scale the coverage, truncating each time: s 200, o 128, m 128
        // gives 100, then 50. Skipping a factor of 255 changes nothing, as it divides out exactly.
        int g = o == 255 ? s : s * o / 255;
        if (m < 255) g = m * g / 255;
        if (op == BltNormal) {
            if (g == 255) {
                d.r = c.r, d.g = c.g, d.b = c.b;
                return;
            }
            // The weights h and 255 - h sum to 255, so no channel can overflow; the destination
            // alpha stays. With h 128, paint 200 over 100 gives 38300 / 255 = 150.
            const int h = g * c.a / 255;
            d.r = uint8_t((h * c.r + d.r * (255 - h)) / 255);
            d.g = uint8_t((h * c.g + d.g * (255 - h)) / 255);
            d.b = uint8_t((h * c.b + d.b * (255 - h)) / 255);
        } else if (op == BltNormalDA) {
            // Order matters: full paint replaces the pixel outright, and an empty destination has
            // no colour to mix, so it takes the paint's with alpha scaled by g. Only the remaining
            // pixels are blended.
            if (c.a == 255 && g == 255)
                d = c;
            else if (d.a == 0)
                d = g < 255 ? WithAlpha(c, g * c.a / 255) : c;
            else if (d.a == 255)
                PixelSet(&d, &c, uint8_t(g));
            else
                PixelSetDA(&d, &c, uint8_t(g));
        } else {
            // Erasing lowers alpha only and keeps the colour. Without the clamp, 100 - 150 would
            // wrap to 206 in the byte.
            d.a = uint8_t(std::max(0, d.a - g));
        }
    });
}

// Nothing is clipped here: the caller must keep x .. x + n - 1 inside the row.
void Fill(const CFillInfo<TBpp32>* info, TBpp32* row, int x, int n) {
    if (!row || n <= 0) return;
    const uint8_t o = info->opacity;
    const TBpp32 c = info->color;
    TBpp32* d = row + x;
    switch (info->op) {
    case FillCopy:
        std::fill(d, d + n, c);
        break;
    case FillNormal:
        for (int i = 0; i < n; ++i) PixelSet(d + i, &c, o);
        break;
    case FillNormalDA:
        if (c.a == 255 && o == 255) {
            std::fill(d, d + n, c);
            break;
        }
        // The rule is chosen by each destination's alpha. An empty pixel takes the fill colour
        // with scaled alpha: c.a 200 at o 128 gives 100.
        for (int i = 0; i < n; ++i) {
            if (d[i].a == 255)
                PixelSet(d + i, &c, o);
            else if (d[i].a == 0)
                d[i] = o < 255 ? WithAlpha(c, c.a * o / 255) : c;
            else
                PixelSetDA(d + i, &c, o);
        }
        break;
    default:
        break;
    }
}

void FillAA(const CFillInfo<TBpp32>* info, TBpp32* row, int width, double x0, double x1) {
    if (!row) return;
    const TBpp32 c = info->color;
    // Opacity goes into the coverage computation, so w is used as it comes; info->op is not
    // consulted.
    ForSpanCoverage(width, x0, x1, info->opacity, [&](int i, int w, bool single) {
        TBpp32* d = row + i;
        // A span flagged single takes the destination-alpha rule even over an opaque pixel.
        if (!single && d->a == 255)
            PixelSet(d, &c, uint8_t(w));
        else
            PixelSetDA(d, &c, uint8_t(w));
    });
}

} // namespace kiln
