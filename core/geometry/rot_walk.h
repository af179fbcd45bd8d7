#pragma once
// The inverse mapping shared by the rotations of plain and tiled images: every destination
// pixel of a rectangle is mapped back to a 16.16 source position, turned by angle and scaled by
// 1 / scale (times the per-axis factors) about the destination's centre, which lands on the
// source point (cx + 0.5, cy + 0.5). Each row starts from its exact position and steps by the
// truncated fixed-point step per column; positions are 64-bit, so no width can overflow them.
#include "core/geometry/vector2.h"
#include "core/image/fixed_point.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kiln {

// Visits the rectangle (x, y, width, height) of a dstWidth x dstHeight destination, a negative
// width or height extending it left or up, clipped to the destination: pixel(j, i, U, V) for
// every pixel, then rowDone(rows done, rows) after each row; a false from rowDone ends the walk
// there, and the walk answers false. Scale 0 visits nothing. With
// bilinear, positions move back half a pixel: the bilinear sampler weighs the pixel at the
// position's integer part with its right and lower neighbours, so an unturned smooth copy stays
// in place.
template <class Pixel, class RowDone>
bool RotationWalk(int dstWidth, int dstHeight, double angle, double scale, const CVector2<double>* axisScale,
                  int x, int y, int width, int height, int cx, int cy, bool bilinear, Pixel&& pixel,
                  RowDone&& rowDone) {
    if (scale == 0) return true;
    int64_t X = x, Y = y, W = width, H = height;
    if (W < 0) X += W, W = -W;
    if (H < 0) Y += H, H = -H;
    const int x0 = int(std::clamp<int64_t>(X, 0, dstWidth)), y0 = int(std::clamp<int64_t>(Y, 0, dstHeight));
    const int x1 = int(std::clamp<int64_t>(X + W, 0, dstWidth)),
              y1 = int(std::clamp<int64_t>(Y + H, 0, dstHeight));
    if (x0 >= x1 || y0 >= y1) return true;

    // Column steps saturate at 2^31 (32768 source pixels per destination pixel): over at most
    // 2^31 columns the position then stays within 2^62.
    auto step = [](double v) {
        constexpr int64_t kMax = int64_t{1} << 31;
        return std::clamp(ToFixed16(v), -kMax, kMax);
    };
    const double inv = 1.0 / scale, ax = axisScale ? axisScale->x : 1.0, ay = axisScale ? axisScale->y : 1.0;
    const double c = std::cos(angle), s = std::sin(angle);
    const int64_t dU = step(inv * ax * c), dV = step(inv * ax * s);
    const int hw = dstWidth / 2, hh = dstHeight / 2;
    const int64_t centring = bilinear ? 0x8000 : 0;
    for (int i = y0; i < y1; ++i) {
        const double px = (x0 - hw) * inv * ax, py = (i - hh) * inv * ay;
        int64_t U = ToFixed16(px * c - py * s + cx + 0.5) - centring;
        int64_t V = ToFixed16(px * s + py * c + cy + 0.5) - centring;
        for (int j = x0; j < x1; ++j, U += dU, V += dV) pixel(j, i, U, V);
        if (!rowDone(i - y0, y1 - y0)) return false;
    }
    return true;
}

} // namespace kiln
