// Row kernels onto 8-bit rows (ink density, grey or mask; 255 = full).
#include "core/image/blend.h"
#include "core/image/color_helpers.h"
#include "core/image/over_white.h"
#include "core/image/row_kernel.h"
#include "core/image/row_kernels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kiln {

using namespace row_kernel;

namespace {

inline void Set(TBpp8& d, int v, int o) {
    const TBpp8 s{uint8_t(v)};
    PixelSet(&d, &s, uint8_t(o));
}
inline void Sub(TBpp8& d, int v, int o) {
    const TBpp8 s{uint8_t(v)};
    PixelSetSub(&d, &s, uint8_t(o));
}

inline int Density(const TBpp32& s) {
    return 255 - ARGB2Y(s);
}

// 255 where the pixel differs from the match colour by more than the tolerance, else 0.
inline uint8_t Mismatch(const TBpp32& s, const TBpp32& m, int tolerance) {
    if (s.Word() == m.Word()) return 0;
    if (tolerance <= 1 || std::abs(s.a - m.a) > tolerance) return 255;
    const TBpp32 a = OverWhite(s), b = OverWhite(m);
    const int sum = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    return sum > 3 * tolerance ? 255 : 0;
}

} // namespace

void Blt(const CBltInfo<TBpp8>* info, const TBpp8* src, int sx, TBpp8* dst, int dx, int n) {
    if (!src || !dst || n <= 0) return;
    const uint8_t o = info->opacity;
    const int c = info->paintColor.v;
    auto run = [&](auto f) { Run(src, sx, dst, dx, n, f); };
    switch (info->op) {
    case BltCopy:
        std::memmove(dst + dx, src + sx, size_t(n));
        break;
    case BltAnd:
        run([](TBpp8& d, TBpp8 s) { d.v &= s.v; });
        break;
    case BltOr:
        run([](TBpp8& d, TBpp8 s) { d.v |= s.v; });
        break;
    case BltSub:
        run([o](TBpp8& d, TBpp8 s) { PixelSetSub(&d, &s, o); });
        break;
    case BltSubInverse:
        run([o](TBpp8& d, TBpp8 s) { Sub(d, 255 - s.v, o); });
        break;
    case BltNormal:
        run([o](TBpp8& d, TBpp8 s) { PixelSet(&d, &s, o); });
        break;
    case BltAdd:
        run([o](TBpp8& d, TBpp8 s) { PixelSetAdd(&d, &s, o); });
        break;
    case BltMul:
        run([](TBpp8& d, TBpp8 s) { d.v = uint8_t(s.v * d.v / 255); });
        break;
    case BltPaint:
        run([c, o](TBpp8& d, TBpp8 s) {
            if (s.v == 0) return;
            if (s.v == 255 && o == 255) {
                d.v = uint8_t(c);
                return;
            }
            const int h = Div255(s.v * o);
            d.v = uint8_t(Div255(c * h + d.v * (255 - h)));
        });
        break;
    case BltColorKey: {
        const uint8_t key = info->keyColor.v;
        run([o, key](TBpp8& d, TBpp8 s) {
            if (s.v != key) PixelSet(&d, &s, o);
        });
        break;
    }
    case BltMax:
    case BltMin: {
        const bool raise = info->op == BltMax;
        run([o, raise](TBpp8& d, TBpp8 s) {
            TBpp8 t = d;
            PixelSet(&t, &s, o);
            d.v = raise ? std::max(d.v, t.v) : std::min(d.v, t.v);
        });
        break;
    }
    default:
        break;
    }
}

void Blt(const CBltInfo<TBpp8>* info, const TBpp32* src, int sx, TBpp8* dst, int dx, int n) {
    if (!src || !dst || n <= 0) return;
    const uint8_t o = info->opacity;
    auto run = [&](auto f) { Run(src, sx, dst, dx, n, f); };
    auto weight = [o](int a) { return o == 255 ? a : Div255(o * a); };
    switch (info->op) {
    case BltCopy:
    case BltDensity:
        run([](TBpp8& d, TBpp32 s) { d.v = uint8_t(s.a * Density(s) / 255); });
        break;
    case BltSub:
        run([&](TBpp8& d, TBpp32 s) { Sub(d, Density(s), weight(s.a)); });
        break;
    case BltNormal:
    case BltNormalDA:
        run([&](TBpp8& d, TBpp32 s) { Set(d, Density(s), weight(s.a)); });
        break;
    case BltAlpha:
        run([](TBpp8& d, TBpp32 s) { d.v = s.a; });
        break;
    case BltMismatchMask: {
        const TBpp32 m = info->matchColor;
        const int t = info->tolerance;
        run([m, t](TBpp8& d, TBpp32 s) { d.v = Mismatch(s, m, t); });
        break;
    }
    default:
        break;
    }
}

void Blt(const CBltInfo<TBpp8>* info, const TBpp1* src, int sx, TBpp8* dst, int dx, int n) {
    if (!src || !dst || n <= 0) return;
    if (info->op == BltCopy) Run(src, sx, dst, dx, n, [](TBpp8& d, uint8_t b) { d.v = b ? 255 : 0; });
    if (info->op == BltOr)
        Run(src, sx, dst, dx, n, [](TBpp8& d, uint8_t b) {
            if (b) d.v = 255;
        });
}

void Blt(const CBltInfo<TBpp8>* info, const TBpp16* src, int sx, TBpp8* dst, int dx, int n) {
    if (!src || !dst || n <= 0) return;
    const int o = info->opacity;
    const int c = info->paintColor.v;
    auto run = [&](auto f) { Run(src, sx, dst, dx, n, f); };
    switch (info->op) {
    case BltCopy:
        run([](TBpp8& d, TBpp16 s) { d.v = uint8_t(s.v >> 8); });
        break;
    case BltSub:
        run([o](TBpp8& d, TBpp16 s) { Sub(d, (o * s.v) >> 16, o); });
        break;
    case BltPaint:
    case BltNormalDA:
        run([o, c](TBpp8& d, TBpp16 s) {
            if (s.v == 0) return;
            if (s.v == 65535 && o == 255) {
                d.v = uint8_t(c);
                return;
            }
            const int g = s.v == 65535 ? (o * 65535) >> 16 : o == 255 ? s.v >> 8 : (o * s.v) >> 16;
            d.v = uint8_t(Div255(g * c + d.v * (255 - g)));
        });
        break;
    default:
        break;
    }
}

void BltMask(const CBltInfo<TBpp8>* info, const TBpp8* src, int sx, TBpp8* dst, int dx, int n,
             const TBpp8* mask) {
    if (!src || !dst || !mask || n <= 0) return;
    if (info->op != BltNormal && info->op != BltPaint) return;
    const int o = info->opacity;
    const int c = info->paintColor.v;
    RunMask(src, sx, dst, dx, n, mask, [o, c](TBpp8& d, int s, int m) {
        if (s == 0 || m == 0) return;
        int g = o == 255 ? s : s * o / 255;
        if (m < 255) g = m * g / 255;
        d.v = uint8_t(s == 255 && g == 255 ? c : (c * g + d.v * (255 - g)) / 255);
    });
}

void Fill(const CFillInfo<TBpp8>* info, TBpp8* row, int x, int n) {
    if (!row || n <= 0) return;
    const int o = info->opacity;
    const int c = info->color.v;
    TBpp8* d = row + x;
    switch (info->op) {
    case FillCopy:
        std::memset(d, c, size_t(n));
        break;
    case FillMax: {
        const uint8_t v = uint8_t(o == 255 ? c : Div255(o * c));
        for (int i = 0; i < n; ++i) d[i].v = std::max(d[i].v, v);
        break;
    }
    case FillNormal:
    case FillNormalDA:
        if (o == 255)
            std::memset(d, c, size_t(n));
        else
            for (int i = 0; i < n; ++i) d[i].v = uint8_t(Div255(d[i].v * (255 - o) + o * c));
        break;
    default:
        break;
    }
}

void FillAA(const CFillInfo<TBpp8>* info, TBpp8* row, int width, double x0, double x1) {
    if (!row) return;
    const TBpp8 c = info->color;
    ForSpanCoverage(width, x0, x1, info->opacity,
                    [&](int i, int w, bool) { PixelSet(row + i, &c, uint8_t(w)); });
}

void FillTileLine(unsigned char* buffer, int byteCount, TBpp8 value) {
    if (buffer && byteCount > 0) std::memset(buffer, value.v, size_t(byteCount));
}

} // namespace kiln
