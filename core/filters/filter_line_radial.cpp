// Radial lines: N wedges around the centre, one angular step apart with a forward jitter.
#include "core/filters/filter_line_radial.h"

#include "core/base/frand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiln {

void CFilterLineRadial::Rasterlize(NRECT* ref, double scale, double cx, double cy) {
    TakeMaskBounds(ref);
    double r = 0;
    for (const double x : {double(ref->x), double(ref->Right())})
        for (const double y : {double(ref->y), double(ref->Bottom())}) FarLength(cx, cy, x, y, &r);
    MoveToLayer(&cx, &cy);
    // The ring: a positive aspect flattens it vertically, a negative one horizontally.
    const double xFactor = aspect < 0 ? 1 + aspect / 2 : 1.0, yFactor = aspect > 0 ? 1 - aspect / 2 : 1.0;
    const double outer = r * (1 + std::abs(aspect) / 2);
    const int n = LineCount(2 * std::numbers::pi * r);
    const double step = 2 * std::numbers::pi / n;
    for (int i = 0; i < n; ++i) {
        const double ra = Frand(), rl = Frand(), rw = Frand();
        const double t = i * step + ra * step * densityRandom;
        const double l = len * (1 - rl * lenRandom);
        double s = std::min(1.0, 1 - l);
        // The wave only lengthens lines, by up to twice its power.
        if (waveNum != 0) s -= wavePower * (1 + std::sin(waveNum * (t - 2 * std::numbers::pi * wavePhase)));
        s = std::clamp(s, 0.0, 1.0);
        const double dx = outer * std::cos(t) * xFactor, dy = outer * std::sin(t) * yFactor;
        TLineCore line;
        line.a = {cx + dx, cy + dy};
        line.b = {cx + s * dx, cy + s * dy};
        line.widthDraw = rw;
        Emit(i, n, line, scale, 0);
    }
}

} // namespace kiln
