#include "core/geometry/blt_rot32.h"

#include "core/base/parallel.h"
#include "core/image/clip.h"
#include "core/image/fixed_point.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace kiln {

namespace {

// The steps along a destination row (du, dv per X) and down to the next row (per Y), and the
// source position of the destination origin, all 16.16.
struct Mapping {
    int64_t dux, dvx, duy, dvy, U0, V0;
};

// Steps saturate at 2^31 (32768 source pixels per destination pixel, reached below scale
// 1 / 32768): with width x height below 2^31, step x X + step x Y then stays within 2^62.
int64_t Step(double v) {
    constexpr int64_t kMax = int64_t{1} << 31;
    return std::clamp(ToFixed16(v), -kMax, kMax);
}

Mapping MappingFor(const CImage32* dst, double angle, double scale, const CVector2<double>* mirror, int cx,
                   int cy) {
    const double r = 1.0 / scale, mx = mirror ? mirror->x : 1.0, my = mirror ? mirror->y : 1.0;
    const double c = std::cos(angle), s = std::sin(angle);
    const double halfPi = 1.5707963267948966;
    Mapping m;
    m.dux = Step(r * mx * c);
    m.dvx = Step(r * mx * s);
    m.duy = Step(r * std::cos(angle + halfPi));
    m.dvy = Step(r * std::sin(angle + halfPi));
    // A mirror factor my other than 1 only moves the origin; the canvas always passes my = 1.
    const double ox = mx * (dst->width * -0.5), oy = my * (dst->height * -0.5);
    m.U0 = ToFixed16((ox * r) * c - (oy * r) * s + cx);
    m.V0 = ToFixed16((ox * r) * s + (oy * r) * c + cy);
    return m;
}

// Normalises a negative width or height and clips to the destination; false when nothing is left.
bool ClipRect(const CImage32* dst, int& x, int& y, int& w, int& h) {
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    TClipFillInfo r{x, y, w, h};
    if (!ClipFillInfo(TClipSize{dst->width, dst->height}, r)) return false;
    x = r.x, y = r.y, w = r.w, h = r.h;
    return true;
}

TBpp32 BlendOpaque(TBpp32 p00, TBpp32 p10, TBpp32 p01, TBpp32 p11, int fx, int fy) {
    const int w00 = ((255 - fy) * (256 - fx)) >> 8, w10 = ((255 - fy) * (fx + 1)) >> 8;
    const int w01 = (fy * (256 - fx)) >> 8, w11 = 255 - w00 - w10 - w01;
    auto mix = [&](uint8_t TBpp32::*c) {
        return uint8_t((p00.*c * w00 + p10.*c * w10 + p01.*c * w01 + p11.*c * w11 + 510) >> 8);
    };
    return TBpp32{mix(&TBpp32::b), mix(&TBpp32::g), mix(&TBpp32::r), 255};
}

// A smooth row of w pixels of an upright, unmirrored blit (dux > 0), which reads the source
// rows row0 and the one below it throughout, at the vertical fraction fy. A uniform stretch of
// the two rows gives its colour to every pixel whose quad lies in it in one go: a fitted page
// is mostly paper, its checker and the grey around it.
void UprightSmoothRow(TBpp32* out, int w, const TBpp32* row0, int64_t sw, int64_t U, int64_t dux, int fy) {
    const TBpp32* row1 = row0 + sw;
    for (int i = 0; i < w;) {
        const int64_t u = U >> 16;
        if (u < 0 || u >= sw - 1) {
            out[i++] = TBpp32{};
            U += dux;
            continue;
        }
        const TBpp32 p00 = row0[u], p10 = row0[u + 1], p01 = row1[u], p11 = row1[u + 1];
        // Compared as words: the pixels' own comparison goes a byte at a time.
        const uint32_t c = p00.Word();
        if (c == p10.Word() && c == p01.Word() && c == p11.Word()) {
            int64_t last = u + 1;
            while (last + 1 < sw && row0[last + 1].Word() == c && row1[last + 1].Word() == c) ++last;
            // The pixels before this position read no column past the stretch's last.
            const int64_t reach = last << 16;
            do {
                out[i++] = p00;
                U += dux;
            } while (i < w && U < reach);
        } else {
            out[i++] = BlendOpaque(p00, p10, p01, p11, int(U >> 8) & 255, fy);
            U += dux;
        }
    }
}

// Rows y0 .. y1 - 1 of the columns x .. x + w - 1.
void RotateRows(CImage32* dst, const CImage32* src, const Mapping& m, bool smooth, int x, int w, int y0,
                int y1) {
    const int64_t sw = src->width, sh = src->height;
    const TBpp32* pixels = src->PixelAddressNC(0, 0);
    const int64_t half = smooth ? 0x8000 : 0;
    const bool upright = smooth && m.dvx == 0 && m.dux > 0;
    for (int Y = y0; Y < y1; ++Y) {
        TBpp32* out = dst->PixelAddress(x, Y);
        int64_t U = m.U0 + m.dux * x + m.duy * Y + m.dux / 2 + m.duy / 2 - half;
        int64_t V = m.V0 + m.dvx * x + m.dvy * Y + m.dvx / 2 + m.dvy / 2 - half;
        if (upright) {
            const int64_t v = V >> 16;
            if (v < 0 || v >= sh - 1)
                std::fill_n(out, w, TBpp32{});
            else
                UprightSmoothRow(out, w, pixels + v * sw, sw, U, m.dux, int(V >> 8) & 255);
            continue;
        }
        for (int i = 0; i < w; ++i, U += m.dux, V += m.dvx) {
            const int64_t u = U >> 16, v = V >> 16;
            if (!smooth) {
                if (u >= 0 && u < sw && v >= 0 && v < sh) out[i] = pixels[v * sw + u];
                continue;
            }
            if (u < 0 || u >= sw - 1 || v < 0 || v >= sh - 1) {
                out[i] = TBpp32{};
                continue;
            }
            const TBpp32* p = pixels + v * sw + u;
            const TBpp32 p00 = p[0], p10 = p[1], p01 = p[sw], p11 = p[sw + 1];
            if (p00 == p10 && p00 == p01 && p00 == p11)
                out[i] = p00; // uniform areas are copied, alpha included
            else
                out[i] = BlendOpaque(p00, p10, p01, p11, int(U >> 8) & 255, int(V >> 8) & 255);
        }
    }
}

} // namespace

void BltRot32(CImage32* dst, const CImage32* src, double angle, double scale, bool smooth,
              const CVector2<double>* mirror, int x, int y, int w, int h, int cx, int cy) {
    if (scale == 0 || !ClipRect(dst, x, y, w, h)) return;
    RotateRows(dst, src, MappingFor(dst, angle, scale, mirror, cx, cy), smooth, x, w, y, y + h);
}

void BltRot32(CImage32* dst, const CImage32* src, double angle, double scale, bool smooth,
              const CVector2<double>* mirror, int cx, int cy) {
    BltRot32(dst, src, angle, scale, smooth, mirror, 0, 0, dst->width, dst->height, cx, cy);
}

void CBltRot32Thread::Func(void* param) {
    int index, batchSize, sequence;
    Param* p = static_cast<Param*>(GetParallelFuncParam(param, index, batchSize, sequence));
    if (!p->dst || p->scale == 0 || !ClipRect(p->dst, p->x, p->y, p->w, p->h)) return;
    const int64_t first = p->y + int64_t{p->band} * index,
                  last = std::min<int64_t>(first + p->band, p->y + p->h);
    if (first >= last) return;
    RotateRows(p->dst, p->src, MappingFor(p->dst, p->angle, p->scale, p->mirror, p->cx, p->cy), p->smooth,
               p->x, p->w, int(first), int(last));
}

void BltRot32MT(CImage32* dst, const CImage32* src, double angle, double scale, bool smooth,
                const CVector2<double>* mirror, int x, int y, int w, int h, int cx, int cy) {
    const int n = NProperThreadNum();
    const int band = int((std::llabs(int64_t{h}) + n - 1) / n);
    try {
        std::vector<CBltRot32Thread::Param> params(
            n, {dst, src, band, angle, scale, smooth, mirror, x, y, w, h, cx, cy});
        std::vector<void*> items;
        for (auto& p : params) items.push_back(&p);
        NRun(&CBltRot32Thread::Func, items, nullptr);
    } catch (const std::bad_alloc&) { // no room for the work list: the same result on this thread
        BltRot32(dst, src, angle, scale, smooth, mirror, x, y, w, h, cx, cy);
    }
}

void BltRot32MT(CImage32* dst, const CImage32* src, double angle, double scale, bool smooth,
                const CVector2<double>* mirror, int cx, int cy) {
    BltRot32MT(dst, src, angle, scale, smooth, mirror, 0, 0, dst->width, dst->height, cx, cy);
}

} // namespace kiln
