#pragma once
// The machinery every row kernel is built from, written once for all pixel formats: reading
// source pixel x of a row of any format, running a per-pixel rule over a run (plain,
// stretched or masked), and the per-run choice of a layer mode's blend function.
#include "core/base/bit_ops.h"
#include "core/image/blend.h"
#include "core/image/blt_type.h"
#include "core/image/pixel_types.h"

#include <cstdint>
#include <type_traits>

namespace kiln::row_kernel {

// Pixel x of a row: a 1-bit row answers 0 or 1 (bit x & 7 of byte x >> 3), the others the pixel.
template <class Src> inline auto At(const Src* row, int64_t x) {
    if constexpr (std::is_same_v<Src, TBpp1>)
        return uint8_t((reinterpret_cast<const uint8_t*>(row)[x >> 3] & BitFlags()[x & 7]) != 0);
    else
        return row[x];
}

// f(destination pixel, source value) for destination pixel dx + i and source pixel sx + i.
template <class Dst, class Src, class F>
inline void Run(const Src* src, int sx, Dst* dst, int dx, int n, F f) {
    Dst* d = dst + dx;
    if constexpr (std::is_same_v<Src, TBpp1>) {
        for (int i = 0; i < n; ++i) f(d[i], At(src, int64_t(sx) + i));
    } else {
        const Src* s = src + sx;
        for (int i = 0; i < n; ++i) f(d[i], s[i]);
    }
}

// The stretched run: destination pixel dx + i takes the source pixel at the 16.16 position
// sx16 + i x step16, accumulated in 64 bits so that wide sources cannot wrap.
template <class Dst, class Src, class F>
inline void RunStr(const Src* src, int sx16, int step16, Dst* dst, int dx, int n, F f) {
    Dst* d = dst + dx;
    int64_t pos = sx16;
    for (int i = 0; i < n; ++i, pos += step16) f(d[i], At(src, pos >> 16));
}

// The masked run: f(destination pixel, source value, mask value), the mask read at the source x.
template <class Dst, class F>
inline void RunMask(const TBpp8* src, int sx, Dst* dst, int dx, int n, const TBpp8* mask, F f) {
    for (int i = 0; i < n; ++i) f(dst[dx + i], src[sx + i].v, mask[sx + i].v);
}

// 1-bit destinations: f(source value, i) answers -1 to leave bit dx + i, else its new value.
template <class Src, class F> inline void RunBits(const Src* src, int sx, TBpp1* dst, int dx, int n, F f) {
    uint8_t* d = reinterpret_cast<uint8_t*>(dst);
    for (int i = 0; i < n; ++i) {
        const int v = f(At(src, int64_t(sx) + i), i);
        if (v < 0) continue;
        const int64_t x = int64_t(dx) + i;
        const uint8_t mask = uint8_t(BitFlags()[x & 7]);
        d[x >> 3] = uint8_t(v ? d[x >> 3] | mask : d[x >> 3] & ~mask);
    }
}

using Blend32 = void (*)(TBpp32*, const TBpp32*, uint8_t);

// The alpha-keeping blend of a layer mode (7 to 11, 13 to 24); null for other operations.
Blend32 ModeBlend(int op);
// The destination-alpha blend of a layer mode (40 to 57, the inverse 45 included); null otherwise.
Blend32 ModeBlendDA(int op);

// The colour with its alpha replaced.
template <class Pixel> inline Pixel WithAlpha(Pixel c, int a) {
    c.a = typename Pixel::Channel(a);
    return c;
}

// a x b divided by the full channel value of the format, by the shift division of its width.
template <class Pixel> constexpr int MulDivFull(int a, int b) {
    if constexpr (ChannelMax(Pixel{}) == 255)
        return Div255(a * b);
    else
        return int(Div65535(uint64_t(a) * uint64_t(b)));
}

// What an empty destination takes from a source: the source, its alpha scaled by the opacity
// through Scale(alpha, opacity).
template <class Pixel, int (*Scale)(int, int) = MulDivFull<Pixel>>
inline Pixel ScaledByOpacity(const Pixel& s, typename Pixel::Channel o) {
    return o < ChannelMax(Pixel{}) ? WithAlpha(s, Scale(s.a, o)) : s;
}

// Normal, destination alpha kept, for a source of the destination's format.
template <class Pixel> inline void NormalOnto(Pixel& d, const Pixel& s, typename Pixel::Channel o) {
    if (s.a > 0) PixelSet(&d, &s, o);
}

// Normal onto a destination with its own alpha, for a source of the destination's format.
template <class Pixel, int (*Scale)(int, int) = MulDivFull<Pixel>>
inline void NormalOntoDA(Pixel& d, const Pixel& s, typename Pixel::Channel o) {
    constexpr int full = ChannelMax(Pixel{});
    if (s.a == 0) return;
    if (d.a == 0)
        d = ScaledByOpacity<Pixel, Scale>(s, o);
    else if (s.a == full && o == full)
        d = s;
    else if (d.a == full)
        PixelSet(&d, &s, o);
    else
        PixelSetDA(&d, &s, o);
}

// A layer mode onto a destination with its own alpha: an empty destination takes the source, its
// alpha scaled by the opacity.
inline void ModeOntoDA(Blend32 blend, TBpp32& d, const TBpp32& s, uint8_t o) {
    if (s.a == 0) return;
    if (d.a == 0)
        d = ScaledByOpacity(s, o);
    else
        blend(&d, &s, o);
}

// One colour channel moved toward its inverse by k (0..255): a k of 255 inverts, 0 keeps.
inline uint8_t InvertBy(int k, int d) {
    return uint8_t(d + k * (255 - 2 * d) / 255);
}

// The end coverage of a span between two real x positions on a row of the given width: calls
// f(pixel, weight, single) for every covered pixel, weight 0..255 already scaled by the
// opacity o; single is true when both ends lie in that one pixel. A left end below 0 counts
// from pixel 0 (so pixel 0 is covered by what of the span lies on it), and a right end past the
// row does not shorten the last pixel's coverage.
template <class F> inline void ForSpanCoverage(int width, double x0, double x1, int o, F f) {
    double lo = x0 < x1 ? x0 : x1, hi = x0 < x1 ? x1 : x0;
    if (!(hi >= 0) || !(lo < width)) return; // also refuses NaN
    if (lo < 0) lo = 0;
    if (hi > width) hi = width; // the same coverage, and safe to convert
    const int64_t e = int64_t(lo), fEnd = int64_t(hi);
    const int64_t first = e, last = fEnd < width ? fEnd : width - 1;
    const double fracLo = lo - double(e), fracHi = hi - double(fEnd);
    if (e == fEnd) {
        f(int(e), int((fracHi - fracLo) * 255.0) * o / 255, true);
        return;
    }
    for (int64_t i = first; i <= last; ++i) {
        int w = o;
        if (i == e) w = (255 - int(fracLo * 255.0)) * o / 255;
        if (i == fEnd) w = int(fracHi * 255.0) * o / 255;
        f(int(i), w, false);
    }
}

} // namespace kiln::row_kernel
