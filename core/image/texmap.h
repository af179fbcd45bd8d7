#pragma once
// Maps a source image onto a destination polygon of three or four vertices: the polygon is
// scanned row by row, the source position is interpolated along the edges and across each span
// in 16.16 steps, and each covered pixel receives a source sample (nearest, bilinear or
// bicubic) through TexelSet. Only the first two edge crossings of a row are used, so a row of
// a concave quad is drawn between those two; a row whose source step exceeds 1000 source pixels
// per destination pixel is skipped.
//  - Texmap draws the pixels whose centres lie in the span, and can repeat the source.
//  - TexmapOld draws from pixel trunc(left) up to trunc(right) - 1, so cells sharing an edge
//    never draw a pixel twice; the free transforms cut their shapes into such cells.
//  - The rectangle form of Texmap paints a source rectangle turned, scaled and mirrored.
#include "core/base/nrect.h"
#include "core/base/numeric.h"
#include "core/image/blend_onto.h"
#include "core/image/fixed_point.h"
#include "core/image/image32.h"
#include "core/image/sampling.h"
#include "core/image/texel_set.h"
#include "core/image/texmap_records.h"
#include "core/image/texmap_tile_span.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace kiln {

namespace texmap_detail {

constexpr double kMaxStep = 1000.0;

struct Crossing {
    double x, u, v;
};

// A sample of the source at (U, V); 1-bit sources always use the nearest pixel.
template <class Src>
typename Src::PixelType Sample(const Src* src, int64_t U, int64_t V, int sampling, bool wrap) {
    using Pixel = typename Src::PixelType;
    Pixel out{};
    if constexpr (!std::is_same_v<Pixel, TBpp1>) {
        if (sampling == 2) {
            PixelGetBC(src, U, V, out, false);
            return out;
        }
        if (sampling == 1) {
            if (wrap)
                PixelGetAALoop(src, U, V, out);
            else
                PixelGetAA(src, U, V, out);
            return out;
        }
    }
    if (wrap)
        return src->PixelGet(sampling_detail::Wrap(U >> 16, ImageWidth(src)),
                             sampling_detail::Wrap(V >> 16, ImageHeight(src)));
    return PixelGetNearest(src, U, V);
}

// Rows minY .. maxY of the vertices' truncated y, clamped into the destination; false when the
// quad has fewer than 3 vertices. Builds the edge from each vertex to the next.
inline bool Prepare(const CTexMapVertex* quad, int height, CTexMapSide& sides, int& y0, int& y1) {
    if (quad->count < 3) return false;
    int minY = TruncToInt(quad->vertices[0].y), maxY = minY;
    for (int i = 0; i < quad->count; ++i) {
        const double y = quad->vertices[i].y;
        if (y < minY) minY = TruncToInt(y);
        if (y > maxY) maxY = TruncToInt(y);
        sides.Add(&quad->vertices[i], &quad->vertices[(i + 1) % quad->count]);
    }
    y0 = std::clamp(minY, 0, std::max(height - 1, 0));
    y1 = height > 0 ? std::clamp(maxY, 0, height - 1) : -1;
    return true;
}

template <class Image> constexpr bool IsPlain32 = std::is_same_v<Image, CImage32>;
template <class Image> constexpr bool IsTiled32 = std::is_same_v<Image, CImageTile32>;

// Nearest sampling of one plain 32-bit image onto another, pixels x .. end - 1 of row y, through
// row pointers rather than a checked virtual access per pixel: the same texels composited the
// same way as TexelSet does. False, nothing drawn, when either image keeps its rows apart.
template <class Dst, class Src>
bool NearestSpan32(Dst* dst, const Src* src, int y, int x, int end, int64_t U, int64_t V, int64_t dU,
                   int64_t dV, uint8_t opacity) {
    if (y < 0 || y >= dst->height || src->width <= 0 || src->height <= 0) return false;
    const int64_t w = src->width, h = src->height;
    const auto* from = src->PixelAddressNC(0, 0);
    if (h > 1 && src->PixelAddressNC(0, 1) != from + w) return false;
    if (x < 0) U += -int64_t(x) * dU, V += -int64_t(x) * dV, x = 0;
    end = std::min(end, dst->width);
    auto* to = dst->PixelAddressNC(0, y);
    for (; x < end; ++x, U += dU, V += dV) {
        const int64_t u = U >> 16, v = V >> 16;
        const TBpp32 texel = u >= 0 && u < w && v >= 0 && v < h ? from[v * w + u] : TBpp32{};
        PixelSetOntoDA(to + x, texel, opacity);
    }
    return true;
}

// Samples and writes pixels start .. end - 1 of row y from the source position (ua, va); with a
// clip, only those inside it, at the positions the whole span would give them.
template <class Dst, class Src>
void DrawSpan(Dst* dst, const Src* src, int y, int start, int end, double ua, double va, double du, double dv,
              const CTexmapInfo* info, bool wrap, const NRECT* clip = nullptr) {
    int64_t U = ToFixed16(ua), V = ToFixed16(va);
    const int64_t dU = ToFixed16(du), dV = ToFixed16(dv);
    if (info->sampling == 1 || info->sampling == 2) { // the interpolating samplers centre on pixel centres
        U -= 0x8000;
        V -= 0x8000;
    }
    int x = start;
    if (clip) {
        x = std::max(start, clip->x);
        end = int(std::min<int64_t>(end, clip->Right()));
        U += (x - start) * dU, V += (x - start) * dV;
    }
    if constexpr (IsPlain32<Dst> && IsPlain32<Src>)
        if (info->sampling != 1 && info->sampling != 2 && !wrap && x < end &&
            NearestSpan32(dst, src, y, x, end, U, V, dU, dV, info->opacity))
            return;
    if constexpr (IsTiled32<Dst> && IsTiled32<Src>) {
        if (!wrap && info->sampling == 1)
            return TiledSpan32<true>(dst, src, y, x, end, U, V, dU, dV, info->opacity);
        if (!wrap && info->sampling != 2)
            return TiledSpan32<false>(dst, src, y, x, end, U, V, dU, dV, info->opacity);
    }
    for (; x < end; ++x, U += dU, V += dV) TexelSet(dst, x, y, Sample(src, U, V, info->sampling, wrap), info);
}

// Orders a row's two crossings left to right, works out the texture steps per pixel and cuts
// the span to 0..width. False when the steps are too large to sample (a degenerate row).
inline bool SpanBetween(const Crossing (&c)[2], int width, Crossing& a, Crossing& b, double& du, double& dv) {
    a = c[0].x <= c[1].x ? c[0] : c[1];
    b = c[0].x <= c[1].x ? c[1] : c[0];
    du = (b.u - a.u) / (b.x - a.x);
    dv = (b.v - a.v) / (b.x - a.x);
    if (std::fabs(du) > kMaxStep || std::fabs(dv) > kMaxStep) return false;
    if (a.x < 0) {
        a.u -= du * a.x;
        a.v -= dv * a.x;
        a.x = 0;
    }
    if (b.x > width) b.x = width;
    return true;
}

// Walks the rows the quad covers (only those inside the clip, when there is one), calling
// drawRow(sides, y, width) for each. False only for fewer than 3 vertices.
template <class Dst, class DrawRow>
bool ForEachRow(Dst* dst, const CTexMapVertex* quad, DrawRow drawRow, const NRECT* clip = nullptr) {
    CTexMapSide sides;
    int y0, y1;
    if (!Prepare(quad, ImageHeight(dst), sides, y0, y1)) return false;
    if (clip) y0 = std::max(y0, clip->y), y1 = int(std::min<int64_t>(y1, clip->Bottom() - 1));
    const int width = ImageWidth(dst);
    for (int y = y0; y <= y1; ++y) drawRow(sides, y, width);
    return true;
}

} // namespace texmap_detail

// The quad form: pixels whose centres lie in [left, right] are drawn. Nearest and bilinear
// sampling repeat the source when info->wrap is set. False only for fewer than 3 vertices.
template <class Dst, class Src>
bool Texmap(Dst* dst, const Src* src, const CTexMapVertex* quad, const CTexmapInfo* info) {
    using namespace texmap_detail;
    return ForEachRow(dst, quad, [&](const CTexMapSide& sides, int y, int width) {
        Crossing c[2];
        int found = 0;
        for (int i = 0; i < sides.count && found < 2; ++i) {
            Crossing k;
            if (!sides.Intersection2(i, y + 0.5, &k.x, &k.u, &k.v)) continue;
            if (found == 1 && k.x == c[0].x) continue; // the same vertex met by its second edge
            c[found++] = k;
        }
        if (found < 2) return;
        if (c[0].x == c[1].x || (c[0].x <= 0 && c[1].x <= 0) || (c[0].x >= width && c[1].x >= width)) return;
        Crossing a, b;
        double du, dv;
        if (!SpanBetween(c, width, a, b, du, dv)) return;
        const int ta = TruncToInt(a.x), tb = TruncToInt(b.x);
        const double fa = a.x - ta, fb = b.x - tb;
        const int start = fa > 0.5 ? ta + 1 : ta, end = fb >= 0.5 ? tb + 1 : tb;
        const double centre = fa <= 0.5 ? 0.5 : 1.5;
        DrawSpan(dst, src, y, start, end, a.u + (centre - fa) * du, a.v + (centre - fa) * dv, du, dv, info,
                 info->wrap);
    });
}

// The cell form: each row draws pixels trunc(left) .. trunc(right) - 1, sampled at their
// centres, never repeating the source. With a clip rectangle only the pixels inside it are
// drawn, each exactly as without it, so cells can be drawn a destination tile at a time. False
// only for fewer than 3 vertices.
template <class Dst, class Src>
bool TexmapOld(Dst* dst, const Src* src, const CTexMapVertex* quad, const CTexmapInfo* info,
               const NRECT* clip = nullptr) {
    using namespace texmap_detail;
    return ForEachRow(
        dst, quad,
        [&](const CTexMapSide& sides, int y, int width) {
            Crossing c[2];
            int found = 0;
            for (int i = 0; i < sides.count && found < 2; ++i)
                if (sides.Intersection(i, y + 0.5, &c[found].x, &c[found].u, &c[found].v)) ++found;
            if (found < 2 || c[0].x == c[1].x) return;
            Crossing a, b;
            double du, dv;
            if (!SpanBetween(c, width, a, b, du, dv)) return;
            const int start = TruncToInt(a.x), end = TruncToInt(b.x);
            const double shift = 0.5 - (a.x - start);
            DrawSpan(dst, src, y, start, end, a.u + shift * du, a.v + shift * dv, du, dv, info, false, clip);
        },
        clip);
}

// The cell of the rectangle form: the source rectangle (srcX, srcY, srcW, srcH) as a rectangle of
// srcW x scaleX by srcH x scaleY destination pixels centred on (cx, cy), turned by angle radians
// and mirrored left to right when flip is set.
inline CTexMapVertex TexmapRectQuad(double cx, double cy, double angle, double scaleX, double scaleY,
                                    bool flip, double srcX, double srcY, double srcW, double srcH) {
    const double hw = srcW / 2, hh = srcH / 2, c = std::cos(angle), s = std::sin(angle);
    const double left = flip ? srcX + srcW : srcX, right = flip ? srcX : srcX + srcW;
    const double corners[4][4] = {{-hw, -hh, left, srcY},
                                  {hw, -hh, right, srcY},
                                  {hw, hh, right, srcY + srcH},
                                  {-hw, hh, left, srcY + srcH}};
    // cos and sin of a quarter turn are not exactly 0 and 1: a corner that should sit on a pixel
    // edge lands a hair short of it, and the truncation of the cell rule then loses a whole
    // edge row or column.
    auto snap = [](double v) {
        const double whole = std::round(v);
        return std::fabs(v - whole) < 1e-9 ? whole : v;
    };
    CTexMapVertex quad;
    for (const auto& k : corners) {
        const double a = k[0] * scaleX, b = k[1] * scaleY;
        quad.Add(snap(a * c - b * s + cx), snap(a * s + b * c + cy), k[2], k[3]);
    }
    return quad;
}

// The rectangle form: paints TexmapRectQuad's cell through TexmapOld.
template <class Dst, class Src>
bool Texmap(Dst* dst, double cx, double cy, double angle, double scaleX, double scaleY, bool flip,
            const Src* src, double srcX, double srcY, double srcW, double srcH, const CTexmapInfo* info) {
    const CTexMapVertex quad = TexmapRectQuad(cx, cy, angle, scaleX, scaleY, flip, srcX, srcY, srcW, srcH);
    return TexmapOld(dst, src, &quad, info);
}

} // namespace kiln
