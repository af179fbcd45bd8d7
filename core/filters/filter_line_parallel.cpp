// Parallel lines: N strokes across the diameter of the circle about the area, one spacing apart
// with a forward jitter, all starting on the line across the direction at its far side.
#include "core/filters/filter_line_parallel.h"

#include "core/base/frand.h"

#include <cmath>

namespace kiln {

void CFilterLineParallel::Rasterlize(NRECT* ref, double scale) {
    TakeMaskBounds(ref);
    double mx = ref->x + ref->width / 2, my = ref->y + ref->height / 2;
    double r = 0;
    for (const double x : {double(ref->x), double(ref->Right())})
        for (const double y : {double(ref->y), double(ref->Bottom())}) FarLength(mx, my, x, y, &r);
    MoveToLayer(&mx, &my);
    const double d = 2 * r;
    const int n = LineCount(d);
    const double spacing = d / n;
    // A line's ends alone decide the cull; the margin keeps the jittered neighbours of the
    // visible lines.
    const int margin = int(2 * spacing);
    const CVector2d u(std::cos(rad), std::sin(rad)), v(-std::sin(rad), std::cos(rad));
    const CVector2d start = CVector2d(mx, my) - u * r;
    for (int i = 0; i < n; ++i) {
        const double rl = Frand(), rp = Frand(), rw = Frand();
        const double l = d * len * (1 - rl * lenRandom);
        const double p = i * spacing - r + 2 * rp * densityRandom * spacing;
        TLineCore line;
        line.a = start + v * p;
        line.b = line.a + u * l;
        line.widthDraw = rw;
        line.shape = nuki ? TShape::Tapered : TShape::Band;
        Emit(i, n, line, scale, margin);
    }
}

} // namespace kiln
