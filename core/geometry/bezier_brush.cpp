/*
 * Turns a centre path and a pressure profile into one outline. Each ExportBrushPressure overload
 * checks its input, then passes a step-count rule and a half-width rule to ExportSides, which
 * guards the build done in ExportSidesOf. There the step counts are fixed first, and Vertical then
 * offsets the samples to one side going forward and to the other coming back.
 */
#include "core/geometry/bezier_brush.h"

#include "core/geometry/build_guard.h"

#include <algorithm>

namespace kiln {

namespace {

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

} // namespace

// Width 10, pressure 0.5 and ratio 0.2 give 10 x (0.5 + 0.5 x 0.2) = 6.
double CBezierBrush::BrushWidth(double width, double pressure, double minimumRatio) {
    return width * (pressure + (1.0 - pressure) * minimumRatio);
}

// The end pressure comes before the start pressure in the parameter list, and n must not be 0.
double CBezierBrush::Pressure(int i, double t, int n, double pEnd, double pStart) {
    const double u = (i + t) / n;
    return Clamp01(u * pEnd + (1.0 - u) * pStart);
}

double CBezierBrush::PressureM(int i, double t, int n, double p0, double pMid, double p1) {
    const double u = (i + t) / n;
    // Both halves give pMid at u = 0.5, so the width has no jump there.
    if (u < 0.5) return Clamp01(p0 + (pMid - p0) * (2.0 * u));
    return Clamp01(pMid + (p1 - pMid) * (2.0 * (u - 0.5)));
}

double CBezierBrush::Pressure2(double u, double p0, double p1) {
    return Clamp01((1.0 - u) * p0 + u * p1);
}

bool CBezierBrush::OutsideView(int i) const {
    const NRECT& view = ViewRect();
    return !view.IsNull() && !PathRect(i).HitTest(view.width, view.height);
}

template <class Steps, class HalfWidth>
int CBezierBrush::ExportSides(CPointList* out, Steps steps, HalfWidth halfWidth) const {
    int count = 0;
    // The second callable empties out and zeroes the count, so a failed build leaves no partial
    // outline.
    BuildGuarded([&] { count = ExportSidesOf(out, steps, halfWidth); },
                 [&] {
                     out->clear();
                     count = 0;
                 });
    return count;
}

template <class Steps, class HalfWidth>
int CBezierBrush::ExportSidesOf(CPointList* out, Steps steps, HalfWidth halfWidth) const {
    const int n = Count();
    std::vector<int> m(static_cast<size_t>(n));
    // Both sides read the same counts and so sample the same places. A count is at least 1, which
    // keeps the divisions by mi valid.
    for (int i = 0; i < n; i++) m[size_t(i)] = OutsideView(i) ? 1 : steps(i);
    out->clear();
    auto push = [&](int i, double t, double d) {
        CVector2<double> p;
        Vertical(i, t, d, &p.x, &p.y);
        out->push_back(p);
    };
    for (int i = 0; i < n; i++) {
        // A joint is left to the next segment's t = 0, so it is emitted once per side. Two
        // segments of 3 steps give 3 + 4 points a side, 14 in all.
        const int mi = m[size_t(i)], last = i == n - 1 ? mi : mi - 1;
        for (int k = 0; k <= last; k++) {
            const double t = double(k) / mi;
            push(i, t, -halfWidth(i, t));
        }
    }
    for (int i = n - 1; i >= 0; i--) {
        const int mi = m[size_t(i)], last = i == 0 ? mi : mi - 1;
        for (int k = 0; k <= last; k++) {
            // At a joint the way back starts with t = 1, which Vertical turns into the next
            // segment's t = 0, so both sides use the same normal there.
            const double t = 1.0 - double(k) / mi;
            push(i, t, halfWidth(i, t));
        }
    }
    return int(out->size());
}

int CBezierBrush::ExportBrushPressure(CPointList* out, double width, double minimumRatio,
                                      const std::vector<double>& pressures) const {
    const int n = Count();
    if (n == 0 || pressures.size() != size_t(n) + 1) return 0;
    return ExportSides(
        out, [&](int i) { return SubdivNum(i, 3); },
        [&](int i, double t) {
            // Neighbouring segments share the pressure at their common vertex, which keeps the
            // width continuous.
            const double p = Clamp01((1.0 - t) * pressures[size_t(i)] + t * pressures[size_t(i) + 1]);
            return width * ((1.0 - minimumRatio) * p + minimumRatio);
        });
}

int CBezierBrush::ExportBrushPressure(CPointList* out, double width, double p0, double pMid,
                                      double p1) const {
    const int n = Count();
    if (n == 0) return 0;
    return ExportSides(
        out, [&](int i) { return SubdivNum(i); },
        [&](int i, double t) { return width * PressureM(i, t, n, p0, pMid, p1); });
}

} // namespace kiln
