// Row kernels onto 32-bit rows from colour, coverage and 64-bit sources.
#include "core/image/blend.h"
#include "core/image/row_kernel.h"
#include "core/image/row_kernels.h"
#include "core/image/row_simd.h"

#include <algorithm>
#include <cstring>

namespace kiln {

using namespace row_kernel;

namespace {

constexpr TBpp32 kOpaqueBlack = Bpp32(0xff000000u);
constexpr TBpp32 kOpaqueWhite = Bpp32(0xffffffffu);

inline void CopyRGB(TBpp32& d, const TBpp32& c) {
    d.r = c.r, d.g = c.g, d.b = c.b;
}

// Lowers the alpha by e; a pixel that ends fully transparent is cleared whole, colour included.
inline void EraseWhole(TBpp32& d, int e) {
    const int left = e == 255 ? 0 : std::max(0, d.a - e);
    if (left == 0)
        d = TBpp32{0, 0, 0, 0};
    else
        d.a = uint8_t(left);
}

// Lowers the alpha by e and keeps the colour.
inline void EraseAlpha(TBpp32& d, int e) {
    d.a = uint8_t(e == 255 ? 0 : std::max(0, d.a - e));
}

// The channels of c mixed into d by f/256, alpha kept.
inline void MixShift8(TBpp32& d, const TBpp32& c, int f) {
    d.r = uint8_t((c.r * f + d.r * (256 - f)) >> 8);
    d.g = uint8_t((c.g * f + d.g * (256 - f)) >> 8);
    d.b = uint8_t((c.b * f + d.b * (256 - f)) >> 8);
}

// Run for coverage onto colour pixels, a block of 16 at a time where the coverage is all 0
// (left as it is) or, when full is given, all 255 (each pixel becomes *full): a wide brush's
// coverage is mostly one or the other, and only the blocks on its rim go pixel by pixel.
template <class F>
void RunCoverage(const TBpp8* src, int sx, TBpp32* dst, int dx, int n, const TBpp32* full, F f) {
    constexpr int kBlock = 16;
    const TBpp8* s = src + sx;
    TBpp32* d = dst + dx;
    int i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        uint64_t lo, hi;
        std::memcpy(&lo, s + i, 8);
        std::memcpy(&hi, s + i + 8, 8);
        if ((lo | hi) == 0) continue;
        if (full && (lo & hi) == ~uint64_t(0)) {
            std::fill_n(d + i, kBlock, *full);
            continue;
        }
        for (int k = i; k < i + kBlock; ++k) f(d[k], s[k]);
    }
    for (; i < n; ++i) f(d[i], s[i]);
}

} // namespace

void Blt(const CBltInfo<TBpp32>* info, const TBpp32* src, int sx, TBpp32* dst, int dx, int n) {
    if (!src || !dst || n <= 0) return;
    const int op = info->op;
    const uint8_t o = info->opacity;
    auto run = [&](auto f) { Run(src, sx, dst, dx, n, f); };
    if (const RowBlend32 vector = RowBlendOf(ActiveRowTable(), op)) {
        vector(dst + dx, src + sx, n, o);
    } else if (op == BltAdd) {
        // Passed over only when all four bytes are 0: colour under zero alpha still adds.
        run([o](TBpp32& d, TBpp32 s) {
            if (s.Word() != 0) PixelSetAdd(&d, &s, o);
        });
    } else if (const Blend32 blend = ModeBlend(op)) {
        run([o, blend](TBpp32& d, TBpp32 s) {
            if (s.a > 0) blend(&d, &s, o);
        });
    } else if (op == BltInverseDA) {
        run([o](TBpp32& d, TBpp32 s) {
            if (s.a > 0) PixelSetInvDA(&d, &s, o);
        });
    } else if (const Blend32 blend = ModeBlendDA(op)) {
        run([o, blend](TBpp32& d, TBpp32 s) { ModeOntoDA(blend, d, s, o); });
    } else {
        switch (op) {
        case BltCopy:
            std::memmove(dst + dx, src + sx, size_t(n) * sizeof(TBpp32));
            break;
        case BltAnd:
            run([](TBpp32& d, TBpp32 s) { d = Bpp32(d.Word() & s.Word()); });
            break;
        case BltOr:
            run([](TBpp32& d, TBpp32 s) { d = Bpp32(d.Word() | s.Word()); });
            break;
        case BltInverse:
            run([o](TBpp32& d, TBpp32 s) {
                if (s.a == 0) return;
                if (s.a == 255 && o == 255) {
                    d.r = InvertBy(255 - s.r, d.r), d.g = InvertBy(255 - s.g, d.g),
                    d.b = InvertBy(255 - s.b, d.b);
                    return;
                }
                const int w = (((s.a + 1) * o) >> 8) + 1;
                auto k = [w](int c) { return ((255 - c) * w) >> 8; };
                d.r = InvertBy(k(s.r), d.r), d.g = InvertBy(k(s.g), d.g), d.b = InvertBy(k(s.b), d.b);
            });
            break;
        case BltErase:
            run([o](TBpp32& d, TBpp32 s) {
                if (s.a > 0) EraseAlpha(d, o == 255 ? s.a : Div255(s.a * o));
            });
            break;
        case BltEraseOutside:
            run([o](TBpp32& d, TBpp32 s) {
                if (s.a < 255) EraseAlpha(d, o == 255 ? 255 - s.a : Div255((255 - s.a) * o));
            });
            break;
        case BltColorKey: {
            const uint32_t key = info->keyColor.Word();
            run([o, key](TBpp32& d, TBpp32 s) {
                if (s.Word() != key) PixelSet(&d, &s, o);
            });
            break;
        }
        case BltPaintAlpha: {
            const TBpp32 c = info->paintColor;
            run([c](TBpp32& d, TBpp32 s) {
                if (s.a > 0) PixelSetDA(&d, &c, s.a);
            });
            break;
        }
        default:
            break;
        }
    }
}

void Blt(const CBltInfo<TBpp32>* info, const TBpp8* src, int sx, TBpp32* dst, int dx, int n) {
    if (!src || !dst || n <= 0) return;
    const int op = info->op;
    const uint8_t o = info->opacity;
    // This kernel paints a zero paint colour as opaque black.
    const TBpp32 c = info->paintColor.Word() == 0 ? kOpaqueBlack : info->paintColor;
    auto run = [&](auto f) { Run(src, sx, dst, dx, n, f); };
    auto weight = [o](int s) { return o == 255 ? s : Div255(s * o); };
    auto h = [o](int s) { return (s * (o + 1)) >> 8; };
    if (const Blend32 blend = ModeBlend(op)) {
        run([&](TBpp32& d, TBpp8 s) {
            if (s.v > 0) blend(&d, &c, uint8_t(weight(s.v)));
        });
    } else if (const Blend32 blend = ModeBlendDA(op)) {
        run([&](TBpp32& d, TBpp8 s) {
            if (s.v == 0) return;
            if (d.a == 0)
                d = WithAlpha(c, h(s.v));
            else
                blend(&d, &c, uint8_t(h(s.v)));
        });
    } else {
        switch (op) {
        case BltCopy:
            // The paint colour with the coverage as alpha, as the stretched and 16-bit kernels do.
            run([&](TBpp32& d, TBpp8 s) { d = WithAlpha(c, s.v); });
            break;
        case BltNormal:
            RunCoverage(src, sx, dst, dx, n, nullptr, [&](TBpp32& d, TBpp8 s) {
                if (s.v == 0) return;
                const int w = weight(s.v);
                if (w == 255)
                    CopyRGB(d, c);
                else
                    PixelSet(&d, &c, uint8_t(w));
            });
            break;
        case BltInverse:
            run([&](TBpp32& d, TBpp8 s) {
                if (s.v == 0) return;
                auto shift = [&](int cc, int dc) {
                    const int k = (255 - cc) * o / 255;
                    if (s.v == 255 && o == 255) return InvertBy(k, dc);
                    const int w = s.v * o / 255 + 1;
                    return InvertBy((w * k) >> 8, dc);
                };
                d.r = shift(c.r, d.r), d.g = shift(c.g, d.g), d.b = shift(c.b, d.b);
            });
            break;
        case BltPaintOutside:
            run([&](TBpp32& d, TBpp8 s) {
                if (s.v == 255) return;
                if (o == 255 && s.v == 0)
                    d = c;
                else
                    PixelSet(&d, &c, uint8_t((255 - s.v) * o / 255));
            });
            break;
        case BltErase:
            RunCoverage(src, sx, dst, dx, n, nullptr, [&](TBpp32& d, TBpp8 s) {
                if (s.v > 0) EraseWhole(d, weight(s.v));
            });
            break;
        case BltEraseOutside:
            run([&](TBpp32& d, TBpp8 s) {
                if (s.v < 255) EraseWhole(d, weight(255 - s.v));
            });
            break;
        case BltHalfShift:
            run([&](TBpp32& d, TBpp8 s) {
                if (s.v == 0) return;
                const int e = Div255(Div255(s.v * o) * 127);
                for (uint8_t* b : {&d.a, &d.r, &d.g, &d.b}) *b = uint8_t(*b < 128 ? *b + e : *b - e);
            });
            break;
        case BltNormalDA:
            // Full coverage of an opaque colour at full opacity leaves the colour itself.
            RunCoverage(src, sx, dst, dx, n, c.a == 255 && o == 255 ? &c : nullptr, [&](TBpp32& d, TBpp8 s) {
                if (s.v == 0) return;
                const int hs = h(s.v);
                if (d.a == 0)
                    d = WithAlpha(c, hs);
                else if (c.a == 255 && o == 255 && s.v == 255)
                    d = c;
                else if (d.a == 255)
                    MixShift8(d, c, hs);
                else
                    PixelSetDA(&d, &c, uint8_t(hs));
            });
            break;
        default:
            break;
        }
    }
}

void Blt(const CBltInfo<TBpp32>* info, const TBpp1* src, int sx, TBpp32* dst, int dx, int n) {
    if (!src || !dst || n <= 0) return;
    const int op = info->op;
    const uint8_t o = info->opacity;
    const TBpp32 c = info->paintColor;
    auto run = [&](auto f) { Run(src, sx, dst, dx, n, f); };
    auto f = [&] { return (c.a * (o + 1)) >> 8; };
    if (const Blend32 blend = ModeBlend(op)) {
        run([&](TBpp32& d, uint8_t b) {
            if (b) blend(&d, &c, o);
        });
    } else if (op >= BltHueDA && op <= BltLuminosityDA) {
        const Blend32 blend = ModeBlendDA(op);
        run([&](TBpp32& d, uint8_t b) {
            if (!b) return;
            if (d.a == 0)
                d = WithAlpha(c, o);
            else
                blend(&d, &c, o);
        });
    } else if (const Blend32 blend = ModeBlendDA(op)) {
        run([&](TBpp32& d, uint8_t b) {
            if (b) blend(&d, &c, o);
        });
    } else {
        switch (op) {
        case BltCopy:
            run([](TBpp32& d, uint8_t b) { d = b ? kOpaqueBlack : kOpaqueWhite; });
            break;
        case BltOr:
            run([](TBpp32& d, uint8_t b) {
                if (b) d = kOpaqueBlack;
            });
            break;
        case BltXor:
            run([o](TBpp32& d, uint8_t b) {
                if (!b) return;
                const TBpp32 inverted = Bpp32(~d.Word());
                if (o == 255)
                    d = inverted;
                else
                    PixelSet(&d, &inverted, o);
            });
            break;
        case BltNormal:
            run([&](TBpp32& d, uint8_t b) {
                if (!b || d.a == 0) return;
                if (c.a == 255 && o == 255)
                    CopyRGB(d, c);
                else
                    MixShift8(d, c, f());
            });
            break;
        case BltInverse:
            run([&](TBpp32& d, uint8_t b) {
                if (!b) return;
                auto k = [o](int cc) { return o * (255 - cc) / 255; };
                d.r = InvertBy(k(c.r), d.r), d.g = InvertBy(k(c.g), d.g), d.b = InvertBy(k(c.b), d.b);
            });
            break;
        case BltErase:
            run([o](TBpp32& d, uint8_t b) {
                if (b) EraseAlpha(d, o);
            });
            break;
        case BltEraseOutside:
            run([o](TBpp32& d, uint8_t b) {
                if (!b) EraseAlpha(d, o);
            });
            break;
        case BltNormalDA:
            run([&](TBpp32& d, uint8_t b) {
                if (!b) return;
                if (d.a == 0)
                    d = o < 255 ? WithAlpha(c, f()) : c;
                else if (c.a == 255 && o == 255)
                    d = c;
                else if (d.a == 255)
                    MixShift8(d, c, f());
                else
                    PixelSetDA(&d, &c, o);
            });
            break;
        default:
            break;
        }
    }
}

void Blt(const CBltInfo<TBpp32>* info, const TBpp16* src, int sx, TBpp32* dst, int dx, int n) {
    if (!src || !dst || n <= 0) return;
    const uint8_t o = info->opacity;
    const TBpp32 c = info->paintColor;
    auto run = [&](auto f) { Run(src, sx, dst, dx, n, f); };
    switch (info->op) {
    case BltCopy:
        run([&](TBpp32& d, TBpp16 s) { d = WithAlpha(c, s.v >> 8); });
        break;
    case BltNormal:
        run([&](TBpp32& d, TBpp16 s) {
            if (s.v == 0) return;
            const int g = Div255((s.v >> 8) * o);
            if (g == 255)
                CopyRGB(d, c);
            else
                PixelSet(&d, &c, uint8_t(g));
        });
        break;
    case BltErase:
        run([&](TBpp32& d, TBpp16 s) {
            if (s.v >> 8) EraseWhole(d, Div255((s.v >> 8) * o));
        });
        break;
    case BltNormalDA:
        run([&](TBpp32& d, TBpp16 s) {
            if (s.v == 0) return;
            const int s8 = s.v >> 8;
            if (d.a == 0)
                d = WithAlpha(c, o == 255 ? s8 : (o * s.v) >> 16);
            else if (s.v == 65535 && o == 255)
                d = WithAlpha(c, 255);
            else if (d.a == 255) {
                const int m = Div255(s8 * o);
                d.r = uint8_t(Div255(c.r * m + d.r * (255 - m)));
                d.g = uint8_t(Div255(c.g * m + d.g * (255 - m)));
                d.b = uint8_t(Div255(c.b * m + d.b * (255 - m)));
            } else {
                const TBpp32 t = WithAlpha(c, s8);
                PixelSetDA(&d, &t, o);
            }
        });
        break;
    default:
        break;
    }
}

void Blt(const CBltInfo<TBpp32>* info, const TBpp64* src, int sx, TBpp32* dst, int dx, int n) {
    if (!src || !dst || n <= 0) return;
    const uint8_t o = info->opacity;
    auto run = [&](auto f) { Run(src, sx, dst, dx, n, f); };
    switch (info->op) {
    case BltCopy:
        run([](TBpp32& d, TBpp64 s) { d = Bpp32(s); });
        break;
    case BltNormal:
        run([o](TBpp32& d, TBpp64 s) {
            if (s.a == 0) return;
            if (s.a == 65535 && o == 255)
                CopyRGB(d, Bpp32(s));
            else
                PixelSet(&d, &s, o);
        });
        break;
    case BltErase:
        run([o](TBpp32& d, TBpp64 s) {
            if (s.a == 0) return;
            const int x = s.a * o;
            const int e = o == 255 ? s.a : (x + ((x + 1) >> 8) + 1) >> 8;
            d.a = uint8_t(e == 65535 ? 0 : std::max(0, d.a - (e >> 8)));
        });
        break;
    case BltNormalDA:
        run([o](TBpp32& d, TBpp64 s) {
            if (s.a == 0) return;
            const TBpp32 high = Bpp32(s);
            if (d.a == 0)
                d = WithAlpha(high, o == 255 ? s.a >> 8 : (o * s.a) >> 16);
            else if (s.a == 65535 && o == 255)
                d = WithAlpha(high, 255);
            else if (d.a == 255)
                PixelSet(&d, &s, o);
            else
                PixelSetDA(&d, &high, o);
        });
        break;
    default:
        break;
    }
}

} // namespace kiln
