#pragma once
// The level arithmetic of the two-colour gradient fills: where a pixel lies along a linear or
// circular gradient, as a level 0..M (M = 255 or 65535), continued beyond the end by clamping,
// repeating or mirroring. The serial, tile-parallel and 1-bit fills all take their levels here,
// so they agree pixel for pixel.
#include "core/geometry/grad_param.h"

#include <cstdint>

namespace kiln {

// A real truncated toward zero and saturated to +-2^60, so that sums of a few products of
// coordinates and coefficients cannot overflow 64 bits; NaN gives 0.
int64_t TruncTo64(double v);

// Wraps a raw level r onto 0..M, M one less than a power of two. Repeat and mirror run on
// behind the start as well. Wrap values outside the enumeration clamp.
int WrapLevel(int64_t r, int64_t M, TGradationWrap wrap);

// The per-gradient set-up, computed once per fill.
struct CGradLevel {
    int maximum = 255;
    TGradationType type = GradLinear;
    TGradationWrap wrap = GradClamp;
    double x0 = 0, y0 = 0; // the exact start point
    int ix0 = 0, iy0 = 0;  // the start point truncated toward zero
    int64_t len2 = 0;      // squared length, truncated
    double len = 0;
    // Position along the axis in 16.16 fixed point: a = x * bx + y * by + c0. 64-bit, as the
    // coefficients of a short gradient times a coordinate of a large page exceed 32 bits.
    int64_t bx = 0, by = 0, c0 = 0;

    // False when the squared length truncates to 0 (the points are under a pixel apart).
    bool Set(const CGradParam& param, int channelMax);

    int64_t Accum(int x, int y) const { return int64_t{x} * bx + int64_t{y} * by + c0; }
    // The level of a linear gradient from its fixed-point position.
    int Linear(int64_t accum) const;
    // The level of a circular gradient at the offset (dx, dy) from its centre.
    int Circle(double dx, double dy) const;
};

} // namespace kiln
