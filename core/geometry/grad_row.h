#pragma once
// One row of a two-colour gradient fill: mask test, level, ink and blend per pixel. The serial
// fills and the tile workers all paint through it, so they differ only in where the pixels are
// and in which start point the circle is measured from.
#include "core/geometry/grad_level.h"
#include "core/geometry/grad_paint.h"

namespace kiln {

// Everything a fill shares across its rows and workers.
template <class T> struct CGradJob {
    CGradLevel level;
    T a{}, b{};
    TGradationColor mode = GradForeToBack;
    bool keepAlpha = false;
    // The circle's centre: the exact start point for the serial fills, the truncated one for
    // the tile workers (the two agree for an integer start point).
    double cx = 0, cy = 0;

    // False when the points are under a pixel apart. The centre is the exact start point.
    bool Set(const CGradParam& param, T colourA, T colourB, TGradationColor colourMode) {
        if (!level.Set(param, ChannelMax(T{}))) return false;
        a = colourA, b = colourB, mode = colourMode;
        keepAlpha = param.protectAlpha;
        cx = param.x0, cy = param.y0;
        return true;
    }
};

// Paints pixels x0 .. x1 - 1 of row y with the job's shape, fixed at compile time so that the
// inner loop does not test it. maskAt(x) gives the mask value 0..255 (0 = leave the pixel);
// target(x, colour) gives the pixel to blend into, or null to skip it.
template <TGradationType Shape, class T, class MaskAt, class Target>
void PaintGradRow(const CGradJob<T>& job, int x0, int x1, int y, MaskAt maskAt, Target target) {
    const CGradLevel& g = job.level;
    int64_t accum = g.Accum(x0, y); // one addition per pixel along the row
    for (int x = x0; x < x1; x++, accum += g.bx) {
        const int m = maskAt(x);
        if (m == 0) continue;
        int level;
        if constexpr (Shape == GradLinear)
            level = g.Linear(accum);
        else
            level = g.Circle(x - job.cx, y - job.cy);
        CGradInk<T> ink;
        if (!GradInk(level, m, job.a, job.b, job.mode, &ink)) continue;
        if (T* d = target(x, ink.color)) GradWrite(d, ink, job.keepAlpha);
    }
}

} // namespace kiln
