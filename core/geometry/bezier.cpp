/*
 * Evaluates cubic segments one axis at a time for bounds and chord lengths, and derives the
 * handles of a segment from four neighbouring points.
 */
#include "core/geometry/bezier.h"

#include <algorithm>
#include <cmath>

namespace kiln {

// Takes the range of the four values, which contains the curve but can be wider: 0, 1, 1, 0 gives
// 0..1 although the curve peaks at 0.75.
void CBezier::GetRange(double* min, double* max) const {
    *min = std::min({p0, c1, c2, p3});
    *max = std::max({p0, c1, c2, p3});
}

double BezierLength(const CBezier* x, const CBezier* y, int n) {
    if (n <= 0) return 0.0;
    double len = 0.0, px = x->GetPos(0.0), py = y->GetPos(0.0);
    for (int k = 1; k <= n; k++) {
        const double t = double(k) / n, qx = x->GetPos(t), qy = y->GetPos(t);
        // A chord cuts across its bend, so a small n makes a curved segment measure short.
        len += std::sqrt((qx - px) * (qx - px) + (qy - py) * (qy - py));
        px = qx, py = qy;
    }
    return len;
}

double BezierLength(const CBezierPos* pos, int n) {
    CBezier x, y;
    x.SetParams(pos->x0, pos->x1, pos->x2, pos->x3);
    y.SetParams(pos->y0, pos->y1, pos->y2, pos->y3);
    return BezierLength(&x, &y, n);
}

void PointsToBezier(const CVector2<double>* p0, const CVector2<double>* p1, const CVector2<double>* p2,
                    const CVector2<double>* p3, CBezier* outX, CBezier* outY, double k) {
    const CVector2<double> h1 = *p1 + (*p2 - *p0) * k, h2 = *p2 - (*p3 - *p1) * k;
    outX->SetParams(p1->x, h1.x, h2.x, p2->x);
    outY->SetParams(p1->y, h1.y, h2.y, p2->y);
}

} // namespace kiln
