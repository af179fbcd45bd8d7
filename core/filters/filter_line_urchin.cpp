// Sea-urchin lines: N spikes around the ellipse inscribed in the area, each in the band between
// (1 - len) and 1 of the ellipse, shortened spikes centred in it, offsets moving them inward.
#include "core/filters/filter_line_urchin.h"

#include "core/base/frand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiln {

void CFilterLineUrchin::Rasterlize(NRECT* ref, double scale, double cx, double cy) {
    TakeMaskBounds(ref);
    const double rx = ref->width / 2, ry = ref->height / 2;
    MoveToLayer(&cx, &cy);
    const int n = LineCount(2 * std::numbers::pi * std::hypot(rx, ry));
    const double step = 2 * std::numbers::pi / n;
    for (int i = 0; i < n; ++i) {
        const double ra = Frand(), rl = Frand(), ro = Frand(), rw = Frand();
        const double t = i * step + ra * step * densityRandom;
        const double l = len * (1 - rl * lenRandom);
        const double o = (len - l) / 2 + ro * offsetRandom;
        double out = 1 - o, in = 1 - l - o;
        if (waveNum != 0) {
            const double wave = wavePower * (1 + std::sin(waveNum * (t - 2 * std::numbers::pi * wavePhase)));
            out -= wave;
            in -= wave;
        }
        out = std::clamp(out, 0.0, 1.0);
        in = std::clamp(in, 0.0, 1.0);
        const double dx = rx * std::cos(t), dy = ry * std::sin(t);
        TLineCore line;
        line.a = {cx + out * dx, cy + out * dy};
        line.b = {cx + in * dx, cy + in * dy};
        line.widthDraw = rw;
        // Thick at a unless only the outer end is pointed.
        line.shape = outside && inside ? TShape::Spindle : outside || inside ? TShape::Tapered : TShape::Band;
        line.flip = outside && !inside;
        line.centre = center;
        Emit(i, n, line, scale, 0);
    }
}

} // namespace kiln
