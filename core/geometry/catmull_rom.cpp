/*
 * Evaluates cubic spans between control points and strings them into a polyline. The scalar Interp
 * holds the arithmetic and the rest builds on it: the 2D form runs it once per axis, PosOnSpan
 * gathers the four control points for it, and CreateStroke samples it twice per span, first to
 * measure and then to emit. No state is kept between calls.
 */
#include "core/geometry/catmull_rom.h"
#include "core/geometry/build_guard.h"

#include "core/base/numeric.h"

#include <algorithm>

namespace kiln {

double CCatmullRom::Interp(double p0, double p1, double p2, double p3, double t) {
    // Hermite form with m1 and m2 as the tangents at p1 and p2; a + b + m1 + p1 adds up to p2, so
    // neighbouring spans meet. For 0, 0, 10, 10 both tangents are 5, a = -10, b = 15, and t = 0.2
    // gives 1.52.
    const double m1 = (p2 - p0) * 0.5, m2 = (p3 - p1) * 0.5;
    const double a = 2 * p1 - 2 * p2 + m1 + m2, b = 3 * p2 - 3 * p1 - 2 * m1 - m2;
    return ((a * t + b) * t + m1) * t + p1;
}

CVector2<double> CCatmullRom::Interp(const CVector2<double>& p0, const CVector2<double>& p1,
                                     const CVector2<double>& p2, const CVector2<double>& p3, double t) {
    return {Interp(p0.x, p1.x, p2.x, p3.x, t), Interp(p0.y, p1.y, p2.y, p3.y, t)};
}

namespace {

template <class Neighbour>
void PosOnSpan(const CPointList& points, int i, double t, double* x, double* y, Neighbour at) {
    const CVector2<double> p =
        CCatmullRom::Interp(at(points, i - 1), at(points, i), at(points, i + 1), at(points, i + 2), t);
    *x = p.x;
    *y = p.y;
}

} // namespace

void CCatmullRom::GetPosClamp(const CPointList& points, int i, double t, double* x, double* y) {
    PosOnSpan(points, i, t, x, y, ClampPoint);
}

void CCatmullRom::GetPosPredict(const CPointList& points, int i, double t, double* x, double* y) {
    PosOnSpan(points, i, t, x, y, PredictPoint);
}

int CCatmullRom::SubdivNum(double length) {
    // Far beyond any page; keeps points from a damaged file from asking for billions of steps.
    constexpr double kMaxSteps = 100000;
    // The cap is applied before the conversion to int and takes hold from length 500000.
    if (length > 30) return TruncToInt(std::min(length / 5, kMaxSteps));
    if (length > 15) return TruncToInt(length * 0.5);
    if (length >= 2) return 5;
    return 1;
}

void CCatmullRom::CreateStroke(const CPointList& points, CPointList& out) {
    BuildGuarded(
        [&] {
            // Cleared before points is read, so the two must be different lists.
            out.clear();
            const int n = static_cast<int>(points.size());
            for (int i = 0; i + 1 < n; ++i) {
                const CVector2<double> p0 = PredictPoint(points, i - 1), p1 = points[i], p2 = points[i + 1],
                                       p3 = PredictPoint(points, i + 2);
                // The span's length, estimated by five chords.
                double length = 0;
                CVector2<double> last = p1;
                for (int j = 1; j <= 5; ++j) {
                    const CVector2<double> q = Interp(p0, p1, p2, p3, j * 0.2);
                    length += (q - last).Length();
                    last = q;
                }
                // Every sample fell on p1, so this span would only repeat that point.
                if (length == 0) continue;
                const int steps = SubdivNum(length);
                // Stops short of t = 1: p2 comes from the next span's start or the final push.
                for (int j = 0; j < steps; ++j) out.push_back(Interp(p0, p1, p2, p3, double(j) / steps));
            }
            if (n >= 2) out.push_back(points.back());
        },
        [&] { out.clear(); });
}

} // namespace kiln
