#pragma once
// Resampling of a whole image onto a whole image of another size, by nearest pixel or by area
// average (CoveredPixel32, CoveredPixel8, CoveredPixel1; 32-bit sources of whole rows take the
// row road of stretch_rows.h, which gives the same pixels). Written once for plain and tiled
// images, and from 1-bit sources onto 8-bit coverage (Stretch1to8): reads go
// through PixelGet (0 outside, flat values of absent tiles), writes through the 3-argument
// PixelSet (which, on a tiled image, allocates a tile only for a value that differs from its
// flat value). Sums and 16.16 positions are 64-bit, so no size or ratio overflows them.
#include "core/base/progress.h"
#include "core/image/pixel_types.h"
#include "core/image/pixel_write.h"
#include "core/image/stretch_rows.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace kiln {

enum TStretchType : int32_t {
    StretchNearest = 0,
    StretchAverage = 1,
};

namespace stretch_detail {

// Calls f(x, y, u) for every source pixel under destination pixel (X, Y); u is 255 for an
// inner pixel, else its horizontal times vertical coverage / 255.
template <class F> void ForCovered(int64_t stepX, int64_t stepY, int X, int Y, F&& f) {
    const int64_t a0 = X * stepX, a1 = a0 + stepX, b0 = Y * stepY, b1 = b0 + stepY;
    const int64_t c0 = a0 >> 16, c1 = a1 >> 16, r0 = b0 >> 16, r1 = b1 >> 16;
    for (int64_t r = r0; r <= r1; ++r) {
        const int hv = Coverage(r, b0, b1);
        const bool innerRow = r != r0 && r != r1;
        for (int64_t c = c0; c <= c1; ++c) {
            const bool inner = innerRow && c != c0 && c != c1;
            f(int(c), int(r), inner ? 255 : Coverage(c, a0, a1) * hv / 255, inner);
        }
    }
}

} // namespace stretch_detail

// The alpha-weighted average of the source area under destination pixel (X, Y), steps in
// 16.16 source pixels per destination pixel; 0 when the area holds no alpha.
template <class Image> TBpp32 CoveredPixel32(const Image* src, int64_t stepX, int64_t stepY, int X, int Y) {
    int64_t M = 0, T = 0, S[3] = {0, 0, 0};
    stretch_detail::ForCovered(stepX, stepY, X, Y, [&](int x, int y, int u, bool inner) {
        const TBpp32 p = src->PixelGet(x, y);
        const int64_t m = inner ? p.a : p.a * u / 255;
        M += m, T += u;
        S[0] += p.b * m, S[1] += p.g * m, S[2] += p.r * m;
    });
    if (M == 0) return TBpp32{};
    return TBpp32{uint8_t(S[0] / M), uint8_t(S[1] / M), uint8_t(S[2] / M), uint8_t(M * 255 / T)};
}

template <class Image> TBpp8 CoveredPixel8(const Image* src, int64_t stepX, int64_t stepY, int X, int Y) {
    int64_t W = 0, T = 0;
    stretch_detail::ForCovered(stepX, stepY, X, Y, [&](int x, int y, int u, bool inner) {
        const int v = src->PixelGet(x, y).v;
        W += inner ? v : v * u / 255;
        T += u;
    });
    return TBpp8{uint8_t(W == 0 ? 0 : W * 255 / T)};
}

// The coverage 0..255 of the set bits of a 1-bit source under destination pixel (X, Y): the
// covered weight of the set bits over the covered weight of all; bits outside the source
// count as clear. 0 when no set bit is covered.
template <class Image> TBpp8 CoveredPixel1(const Image* src, int64_t stepX, int64_t stepY, int X, int Y) {
    int64_t W = 0, T = 0;
    stretch_detail::ForCovered(stepX, stepY, X, Y, [&](int x, int y, int u, bool) {
        if (src->PixelGet(x, y).v & 1) W += u;
        T += u;
    });
    return TBpp8{uint8_t(W == 0 ? 0 : W * 255 / T)};
}

namespace stretch_detail {

// A source pixel as the destination stores it by nearest sampling: 1-bit ink becomes full
// coverage on an 8-bit destination.
template <class Dst, class Pixel> auto NearestValue(const Dst* dst, Pixel v) {
    using DstPixel = std::decay_t<decltype(dst->PixelGet(0, 0))>;
    if constexpr (std::is_same_v<Pixel, TBpp1> && std::is_same_v<DstPixel, TBpp8>)
        return TBpp8{uint8_t(v.v & 1 ? 255 : 0)};
    else
        return v;
}

// The destination pixels a stretch writes, its steps and the type it takes.
struct TStretchPlan {
    int x0, y0;
    int64_t cw, ch, stepX, stepY;
    TStretchType type;
    bool Empty() const { return cw <= 0 || ch <= 0; }
};

template <class Dst, class Src>
TStretchPlan Plan(const Dst* dst, const Src* src, int x, int y, int w, int h, TStretchType type) {
    TStretchPlan plan{
        std::max(0, x), std::max(0, y), int64_t{w} + std::min(x, 0), int64_t{h} + std::min(y, 0), 0, 0, type};
    plan.cw = std::min<int64_t>(plan.cw, int64_t{ImageWidth(dst)} - plan.x0);
    plan.ch = std::min<int64_t>(plan.ch, int64_t{ImageHeight(dst)} - plan.y0);
    if (plan.Empty()) return plan;
    const double sx = double(ImageWidth(src)) / ImageWidth(dst),
                 sy = double(ImageHeight(src)) / ImageHeight(dst);
    if (sx <= 0.5 || sy <= 0.5) plan.type = StretchNearest; // the destination is at least twice the source
    plan.stepX = int64_t(sx * 65536), plan.stepY = int64_t(sy * 65536);
    return plan;
}

template <class Dst, class Src, class Average>
bool Stretch(Dst* dst, const Src* src, int x, int y, int w, int h, TStretchType type,
             TProgressCallback callback, Average average) {
    const TStretchPlan plan = Plan(dst, src, x, y, w, h, type);
    if (plan.Empty()) return true;
    const int x0 = plan.x0, y0 = plan.y0;
    const int64_t cw = plan.cw, ch = plan.ch, stepX = plan.stepX, stepY = plan.stepY;
    type = plan.type;
    for (int Y = y0; Y < y0 + ch; ++Y) {
        if (type == StretchNearest) {
            const int v = int((int64_t{Y} * stepY) >> 16);
            for (int X = x0; X < x0 + cw; ++X)
                dst->PixelSet(X, Y, NearestValue(dst, src->PixelGet(int((int64_t{X} * stepX) >> 16), v)));
        } else if (type == StretchAverage) {
            for (int X = x0; X < x0 + cw; ++X) dst->PixelSet(X, Y, average(src, stepX, stepY, X, Y));
        }
        if (!CallbackPercent(callback, Y - y0, int(ch))) return false;
    }
    return true;
}

} // namespace stretch_detail

// Maps the whole source onto the whole destination; (x, y, w, h) only chooses which
// destination pixels are written. The requested type holds only while both source /
// destination ratios exceed 0.5, else nearest pixel is used; any other type writes nothing.
// False when the callback asked to stop: the rows written so far stay written.
template <class Dst, class Src>
bool Stretch32(Dst* dst, const Src* src, int x, int y, int w, int h, TStretchType type,
               TProgressCallback callback) {
    if constexpr (stretch_detail::kRowReadable<Src>) {
        const stretch_detail::TStretchPlan plan = stretch_detail::Plan(dst, src, x, y, w, h, type);
        if (plan.Empty()) return true;
        bool stopped = false;
        if (plan.type == StretchAverage &&
            stretch_detail::StretchAverageRows(dst, src, plan.x0, plan.y0, int(plan.cw), int(plan.ch),
                                               plan.stepX, plan.stepY, callback, stopped))
            return !stopped;
    }
    return stretch_detail::Stretch(
        dst, src, x, y, w, h, type, callback,
        [](const Src* s, int64_t sx, int64_t sy, int X, int Y) { return CoveredPixel32(s, sx, sy, X, Y); });
}

template <class Dst, class Src>
bool Stretch8(Dst* dst, const Src* src, int x, int y, int w, int h, TStretchType type,
              TProgressCallback callback) {
    return stretch_detail::Stretch(
        dst, src, x, y, w, h, type, callback,
        [](const Src* s, int64_t sx, int64_t sy, int X, int Y) { return CoveredPixel8(s, sx, sy, X, Y); });
}

// A 1-bit source onto 8-bit coverage: set bits become 255 by nearest pixel, their covered
// share by area average.
template <class Dst, class Src>
bool Stretch1to8(Dst* dst, const Src* src, int x, int y, int w, int h, TStretchType type,
                 TProgressCallback callback) {
    return stretch_detail::Stretch(
        dst, src, x, y, w, h, type, callback,
        [](const Src* s, int64_t sx, int64_t sy, int X, int Y) { return CoveredPixel1(s, sx, sy, X, Y); });
}

} // namespace kiln
