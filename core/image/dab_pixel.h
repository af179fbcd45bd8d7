#pragma once
// What a circle or dab does to one pixel: the level it lands with (fade, corner tests, mask,
// rim coverage, dither) and the write rule of each pixel format. Shared by every row writer
// of the tiled dab fills; positions are image pixels of the row being drawn.
#include "core/image/blend_normal.h"
#include "core/image/dab_services.h"
#include "core/image/fill_line_info.h"
#include "core/image/pixel_math.h"
#include "core/image/pixel_types.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace kiln::dab_detail {

constexpr int64_t kUntouched = -1;

// How many of first + k x step, k in [0, n), lie within [-h, h] (step at least 1).
inline int64_t CountWithin(int64_t first, int64_t step, int64_t n, int64_t h) {
    const int64_t last = first + (n - 1) * step;
    if (h < 0 || first > h || last < -h) return 0;
    if (step == 1) return std::min(last, h) - std::max(first, -h) + 1; // the usual sampling
    const int64_t lo = first < -h ? (-h - first + step - 1) / step : 0;
    const int64_t hi = last > h ? n - 1 - (last - h + step - 1) / step : n - 1;
    return hi >= lo ? hi - lo + 1 : 0;
}

// Rim coverage of pixel (x, y), 0..255, from the sub-samples inside the circle. The squared
// distance is largest at a corner of the sub-sample grid and no smaller than that of the grid's
// nearest point, so a pixel wholly inside or wholly outside is answered without sampling
// (kWholeTests; the rim pixels of a hard dab's row are seldom either, and counting answers them
// alike). A pixel on the rim counts its samples a line at a time: along the sampling axis with
// the wider step, each line's inside samples form one run about the centre.
template <bool kWholeTests = true, class Pixel>
[[gnu::always_inline]] inline int RimCoverage(const CFillLineInfo<Pixel>& line, int x, int y) {
    const int64_t sx0 = int64_t(x) * line.subSamples - line.subCx;
    const int64_t sy0 = int64_t(y) * line.subSamples - line.subCy;
    const int64_t nx = line.sampleColumns, ny = line.sampleRows;
    if constexpr (kWholeTests) {
        const int64_t lastX = sx0 + (nx - 1) * line.subStepX;
        const int64_t lastY = sy0 + (ny - 1) * line.subStepY;
        auto square = [](int64_t v) { return v * v; };
        if (std::max(square(sx0), square(lastX)) + std::max(square(sy0), square(lastY)) < line.subRadius2)
            return 255;
        auto nearest = [](int64_t lo, int64_t hi) { return lo > 0 ? lo : hi < 0 ? hi : 0; };
        if (square(nearest(sx0, lastX)) + square(nearest(sy0, lastY)) >= line.subRadius2) return 0;
    }
    if (nx <= 0 || ny <= 0) return 0; // no samples at all
    // The circle is symmetric in x and y, so lines may run either way.
    const bool rows = line.subStepY >= line.subStepX;
    const int64_t lineStart = rows ? sy0 : sx0, lineStep = rows ? line.subStepY : line.subStepX;
    const int64_t lines = rows ? ny : nx;
    const int64_t first = rows ? sx0 : sy0, step = rows ? line.subStepX : line.subStepY;
    const int64_t n = rows ? nx : ny;
    const int64_t* cached = nullptr;
    if (rows && line.rimRowY == y)
        cached = line.rimRowHalf;
    else if (!rows)
        cached = line.RimColumnHalves(x);
    auto half = [&](int64_t i) {
        const int64_t v = lineStart + i * lineStep;
        return cached ? cached[i] : HalfChord(line.subRadius2 - v * v);
    };
    int64_t inside = 0;
    if (step == 1) {
        // The usual sampling: each line's run is where [first, last] meets [-h, h], without branches.
        const int64_t last = first + n - 1;
        for (int64_t i = 0; i < lines; ++i) {
            const int64_t h = half(i);
            inside += std::max<int64_t>(0, std::min(last, h) - std::max(first, -h) + 1);
        }
    } else {
        for (int64_t i = 0; i < lines; ++i) inside += CountWithin(first, step, n, half(i));
    }
    return line.RimLevel(inside);
}

// The level of pixel (x, y) from the dab's own level there, whether the pixel lies on the rim,
// and mask value v (1..255): the mask, rim coverage and dither applied; or kUntouched.
template <bool kWholeTests = true, class Pixel>
[[gnu::always_inline]] inline int64_t SettleLevel(const CFillLineInfo<Pixel>& line, int x, int y,
                                                  int64_t level, bool partial, int v) {
    constexpr int64_t kFull = ChannelMax(Pixel{});
    const CCircleInfo<Pixel>& info = *line.info;
    if constexpr (std::is_same_v<Pixel, TBpp1>) {
        if (v < 128) return kUntouched;
        if (info.dither && DabDitherThreshold(line.ditherTable, x, y) > level) return kUntouched;
        if (partial && RimCoverage<kWholeTests>(line, x, y) < 128) return kUntouched;
        return kFull;
    } else {
        if (v != 255) level = ((level + 1) * v) >> 8;
        if (partial) {
            int coverage = RimCoverage<kWholeTests>(line, x, y);
            if (!info.antialias) {
                if (coverage < 128) return kUntouched;
                coverage = 255;
            }
            level = level * coverage / 255;
        }
        if (info.dither) {
            if (DabDitherThreshold(line.ditherTable, x, y) > (kFull == 255 ? level : level >> 8))
                return kUntouched;
            level = kFull;
        }
        return level;
    }
}

// The hard dab's base level: the density a coverage buffer is raised to, or the opacity.
template <class Pixel> int64_t HardLevel(const CFillLineInfo<Pixel>& line) {
    return std::is_same_v<Pixel, TBpp8> && line.maxMode ? line.density : line.info->opacity;
}

// The j whose corner line 8j lies (8j - c)^2 < k from the centre at c (eighths): one range
// [first, last] about c / 8, empty (first > last) when k is not above 0.
inline void CornerLines(int64_t c, int64_t k, int64_t& first, int64_t& last) {
    const int64_t h = HalfChord(k); // (8j - c)^2 < k exactly when |8j - c| <= h
    if (h < 0) {
        first = 1, last = 0;
        return;
    }
    first = (c - h + 7) >> 3; // rounded up
    last = (c + h) >> 3;      // rounded down
}

// [from, to) is [first, last] within [lo, hi), or empty at lo.
inline void ClipRun(int64_t first, int64_t last, int lo, int hi, int& from, int& to) {
    from = int(std::clamp<int64_t>(first, lo, hi));
    to = int(std::clamp<int64_t>(last + 1, lo, hi));
    if (from >= to) from = to = lo;
}

// The runs of row y (its corners dy eighths from the centre) of a hard dab that is not small:
// [touchFrom, touchTo) holds every pixel with a corner inside, [fullFrom, fullTo) the pixels
// wholly inside, which land at the dab's own level without rim coverage. Pixel x has its
// corners on lines x and x + 1.
template <class Pixel>
void HardRowRuns(const CFillLineInfo<Pixel>& line, int64_t dy, int lo, int hi, int& touchFrom, int& touchTo,
                 int& fullFrom, int& fullTo) {
    const int64_t top = dy * dy, bottom = (dy + 8) * (dy + 8);
    int64_t first, last;
    CornerLines(line.cx8, line.outer2 - std::min(top, bottom), first, last);
    if (first <= last)
        ClipRun(first - 1, last, lo, hi, touchFrom, touchTo);
    else
        touchFrom = touchTo = lo;
    CornerLines(line.cx8, line.outer2 - std::max(top, bottom), first, last);
    ClipRun(first, last - 1, lo, hi, fullFrom, fullTo);
}

// The run of row y of a soft dab whose pixel centres lie inside; the rest stay untouched.
template <class Pixel>
void SoftRowRun(const CFillLineInfo<Pixel>& line, int y, int lo, int hi, int& from, int& to) {
    const int64_t ey = int64_t(line.cy8) - (8 * int64_t(y) + 4);
    int64_t first, last;
    CornerLines(int64_t(line.cx8) - 4, line.outer2 - ey * ey, first, last);
    ClipRun(first, last, lo, hi, from, to);
}

// The level of pixel (x, y) of the current row, whose top-left corner lies at (dx, dy) eighths
// from the centre, under mask value v (1..255), or kUntouched.
template <class Pixel>
[[gnu::always_inline]] inline int64_t DabLevel(const CFillLineInfo<Pixel>& line, int x, int y, int32_t dx,
                                               int32_t dy, int v) {
    constexpr bool kBits = std::is_same_v<Pixel, TBpp1>;
    const CCircleInfo<Pixel>& info = *line.info;
    int64_t level;
    bool partial;
    if (line.fadeTable) {
        const int64_t ex = int64_t(line.cx8) - (8 * int64_t(x) + 4);
        const int64_t ey = int64_t(line.cy8) - (8 * int64_t(y) + 4);
        const int64_t d = ex * ex + ey * ey;
        if (d >= line.outer2) return kUntouched;
        const int64_t index = line.FadeIndex(d);
        level = line.fadeTable[index];
        if (level == 0) return kUntouched;
        partial = line.small && !kBits;
    } else {
        level = std::is_same_v<Pixel, TBpp8> && line.maxMode ? line.density : info.opacity;
        if (line.small) {
            partial = true;
        } else if (int64_t(dx) * dx + int64_t(dy) * dy < line.inner2) {
            partial = false;
        } else {
            auto in = [&](int64_t px, int64_t py) { return px * px + py * py < line.outer2 ? 1 : 0; };
            const int corners = in(dx, dy) + in(dx + 8, dy) + in(dx, dy + 8) + in(dx + 8, dy + 8);
            if (corners == 0) return kUntouched;
            partial = corners < 4;
        }
    }
    return SettleLevel(line, x, y, level, partial, v);
}

// Straight-alpha composite of c at level onto a pixel with its own alpha (32-bit).
inline void CompositeDA(TBpp32* p, const TBpp32& c, int level) {
    const int da = p->a, ca = c.a;
    if (da == 0) {
        *p = c;
        if (level != 255) p->a = uint8_t(ca * level / 255);
        return;
    }
    if (ca == 255 && level == 255) {
        *p = c;
        return;
    }
    const int e = ca * level, w = Div255(e);
    if (da == 255) {
        p->b = uint8_t(Div255(p->b * (255 - w) + c.b * w));
        p->g = uint8_t(Div255(p->g * (255 - w) + c.g * w));
        p->r = uint8_t(Div255(p->r * (255 - w) + c.r * w));
        return;
    }
    const int s = 255 * da + e - w * da;
    if (s == 0) return;
    const int k = (255 - w) * da;
    auto mix = [&](uint8_t& d, uint8_t src) {
        if (d != src) d = uint8_t((d * k + src * e) / s);
    };
    mix(p->b, c.b), mix(p->g, c.g), mix(p->r, c.r);
    p->a = uint8_t(Div255(s));
}

// The same for 16-bit channels (64-bit pixels).
inline void CompositeDA(TBpp64* p, const TBpp64& c, int64_t level) {
    const uint64_t da = p->a, ca = c.a, l = uint64_t(level);
    if (da == 0) {
        *p = c;
        if (l != 65535) p->a = uint16_t(Div65535(ca * l));
        return;
    }
    if (ca == 65535 && l == 65535) {
        *p = c;
        return;
    }
    const uint64_t sa = Div65535(ca * l);
    if (da == 65535) {
        p->b = uint16_t(Div65535(c.b * sa + p->b * (65535 - sa)));
        p->g = uint16_t(Div65535(c.g * sa + p->g * (65535 - sa)));
        p->r = uint16_t(Div65535(c.r * sa + p->r * (65535 - sa)));
        return;
    }
    const uint64_t a = Div65535(65535 * da + ca * l - sa * da);
    if (a == 0) return;
    const uint64_t k = Div65535((65535 - sa) * da);
    auto mix = [&](uint16_t& d, uint16_t src) {
        if (d != src) d = uint16_t((d * k + src * sa) / a);
    };
    mix(p->b, c.b), mix(p->g, c.g), mix(p->r, c.r);
    p->a = uint16_t(a);
}

// Writes the dab's colour at level into one pixel by the rule of its format.
inline void WriteDab(TBpp32* p, const CFillLineInfo<TBpp32>& line, int64_t level) {
    if (line.info->compositeDA)
        CompositeDA(p, line.color, int(level));
    else
        PixelSet(p, &line.color, uint8_t(level));
}

inline void WriteDab(TBpp64* p, const CFillLineInfo<TBpp64>& line, int64_t level) {
    if (line.info->compositeDA)
        CompositeDA(p, line.color, level);
    else
        PixelSet(p, &line.color, uint16_t(level));
}

// Density buffers: raise to the level, replace, blend, or unite densities.
template <class Pixel> void WriteDensity(Pixel* p, const CFillLineInfo<Pixel>& line, int64_t level) {
    constexpr int64_t kFull = ChannelMax(Pixel{});
    using V = decltype(p->v);
    const int64_t d = p->v, c = line.color.v;
    auto div = [](int64_t s) {
        return kFull == 255 ? int64_t(Div255(int(s))) : int64_t(Div65535(uint64_t(s)));
    };
    if (line.maxMode) {
        if (d < level) p->v = V(level);
    } else if (level == kFull) {
        p->v = V(c);
    } else if (!line.info->densityUnion) {
        p->v = V(div(c * level + d * (kFull - level)));
    } else {
        const int64_t a = div(level * c);
        p->v = V(div(level * c + kFull * d - a * d));
    }
}

inline void WriteDab(TBpp8* p, const CFillLineInfo<TBpp8>& line, int64_t level) {
    WriteDensity(p, line, level);
}
inline void WriteDab(TBpp16* p, const CFillLineInfo<TBpp16>& line, int64_t level) {
    WriteDensity(p, line, level);
}

// n pixels from p at one level; an 8-bit coverage buffer raised only where it lies below.
template <class Pixel> void WriteDabRun(Pixel* p, int n, const CFillLineInfo<Pixel>& line, int64_t level) {
    if constexpr (std::is_same_v<Pixel, TBpp32>) {
        // Opaque colour at full level replaces every pixel, whatever its alpha.
        if (line.info->compositeDA && line.color.a == 255 && level == 255) {
            std::fill(p, p + n, line.color);
            return;
        }
    }
    if constexpr (std::is_same_v<Pixel, TBpp8>) {
        if (line.maxMode) {
            const uint8_t raise = uint8_t(std::min<int64_t>(line.density, level));
            // Every pixel written, the higher kept: a conditional store the compiler leaves
            // scalar, where this runs a vector of bytes at a time over a wide dab's rows.
            for (int i = 0; i < n; ++i) p[i].v = std::max(p[i].v, raise);
            return;
        }
    }
    for (int i = 0; i < n; ++i) WriteDab(p + i, line, level);
}

} // namespace kiln::dab_detail
