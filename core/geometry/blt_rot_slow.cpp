#include "core/geometry/blt_rot_slow.h"

#include "core/image/fixed_point.h"
#include "core/image/pixel_write.h"
#include "core/image/sampling.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace kiln {

namespace {

// Column steps saturate at 2^31 (32768 source pixels per destination pixel): over at most
// 2^31 columns the position then stays within 2^62.
int64_t Step(double v) {
    constexpr int64_t kMax = int64_t{1} << 31;
    return std::clamp(ToFixed16(v), -kMax, kMax);
}

template <class Tile>
void RotateTiled(Tile* dst, const Tile* src, double angle, double scale, bool smooth,
                 const CVector2<double>* axisScale, int x, int y, int width, int height, int cx, int cy,
                 TProgressCallback progress) {
    using Pixel = typename Tile::PixelType;
    if (scale == 0) return;
    int64_t X = x, Y = y, W = width, H = height;
    if (W < 0) X += W, W = -W;
    if (H < 0) Y += H, H = -H;
    const int x0 = int(std::clamp<int64_t>(X, 0, dst->Width())),
              y0 = int(std::clamp<int64_t>(Y, 0, dst->Height()));
    const int x1 = int(std::clamp<int64_t>(X + W, 0, dst->Width())),
              y1 = int(std::clamp<int64_t>(Y + H, 0, dst->Height()));
    if (x0 >= x1 || y0 >= y1) return;

    const double inv = 1.0 / scale, ax = axisScale ? axisScale->x : 1.0, ay = axisScale ? axisScale->y : 1.0;
    const double c = std::cos(angle), s = std::sin(angle);
    const int64_t dU = Step(inv * ax * c), dV = Step(inv * ax * s);
    const int hw = dst->Width() / 2, hh = dst->Height() / 2;
    const bool interpolate = smooth && !std::is_same_v<Pixel, TBpp1>;
    // The bilinear sampler weighs the pixel at the position's integer part and its right and
    // lower neighbours; half a pixel back centres it, so an unturned smooth copy stays in place.
    const int64_t centring = interpolate ? 0x8000 : 0;
    for (int i = y0; i < y1; ++i) {
        const double px = (x0 - hw) * inv * ax, py = (i - hh) * inv * ay;
        int64_t U = ToFixed16(px * c - py * s + cx + 0.5) - centring;
        int64_t V = ToFixed16(px * s + py * c + cy + 0.5) - centring;
        for (int j = x0; j < x1; ++j, U += dU, V += dV) {
            Pixel sample{};
            if constexpr (!std::is_same_v<Pixel, TBpp1>) {
                if (interpolate)
                    PixelGetAA(src, U, V, sample);
                else
                    sample = PixelGetNearest(src, U, V);
            } else {
                sample = PixelGetNearest(src, U, V);
            }
            if (!(sample == Pixel{})) CompositePixel(dst, j, i, sample, 255);
        }
        CallbackPercent(progress, i - y0, y1 - y0);
    }
}

} // namespace

void BltRotSlow(CImageTile32* dst, const CImageTile32* src, double angle, double scale, bool smooth,
                const CVector2<double>* axisScale, int x, int y, int width, int height, int cx, int cy,
                TProgressCallback progress) {
    RotateTiled(dst, src, angle, scale, smooth, axisScale, x, y, width, height, cx, cy, progress);
}

void BltRotSlow(CImageTile8* dst, const CImageTile8* src, double angle, double scale, bool smooth,
                const CVector2<double>* axisScale, int x, int y, int width, int height, int cx, int cy,
                TProgressCallback progress) {
    RotateTiled(dst, src, angle, scale, smooth, axisScale, x, y, width, height, cx, cy, progress);
}

void BltRotSlow(CImageTile1* dst, const CImageTile1* src, double angle, double scale, bool smooth,
                const CVector2<double>* axisScale, int x, int y, int width, int height, int cx, int cy,
                TProgressCallback progress) {
    RotateTiled(dst, src, angle, scale, smooth, axisScale, x, y, width, height, cx, cy, progress);
}

} // namespace kiln
