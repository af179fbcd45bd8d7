#pragma once
// A Bezier path along the centre of a stroke that exports the stroke's outline at a width
// varying with pressure: one side forward along the path, the other side back, ready for the
// polygon fills. Curved stroke objects of vector layers draw through it. The cap and join
// settings are carried for the stroke objects; the outline ends square and has no joins.
#include "core/geometry/bezier_path.h"

#include <vector>

namespace kiln {

enum TBrushCap : int { BrushCapButt = 0, BrushCapRound = 1 };
enum TBrushJoin : int { BrushJoinMiter = 0, BrushJoinRound = 1 };

class CBezierBrush : public CBezierPath {
public:
    CBezierBrush() = default;
    CBezierBrush(double x, double y) : CBezierPath(x, y) {}

    void SetCapJoin(TBrushCap start, TBrushCap end, TBrushJoin join) {
        startCap = start, endCap = end, this->join = join;
    }

    // width x (pressure + (1 - pressure) x minimumRatio), the law of a brush's pressure width.
    static double BrushWidth(double width, double pressure, double minimumRatio);
    // Linear from pStart to pEnd over u = (i + t) / n, clamped to 0..1.
    static double Pressure(int i, double t, int n, double pEnd, double pStart);
    // Linear from p0 to pMid over the first half of u = (i + t) / n and on to p1, clamped.
    static double PressureM(int i, double t, int n, double p0, double pMid, double p1);
    // (1 - u) p0 + u p1, clamped to 0..1.
    static double Pressure2(double u, double p0, double p1);

    // The outline at half-width width with one pressure per path vertex (segment count + 1),
    // never thinner than width x minimumRatio. Answers the number of outline points, or 0
    // without touching out when there is no segment or the pressure count is wrong.
    int ExportBrushPressure(CPointList* out, double width, double minimumRatio,
                            const std::vector<double>& pressures) const;
    // The outline under a pressure profile over the whole path: p0 at the start, pMid half way,
    // p1 at the end. 0 without touching out when there is no segment.
    int ExportBrushPressure(CPointList* out, double width, double p0, double pMid, double p1) const;

    TBrushCap startCap = BrushCapButt;
    TBrushCap endCap = BrushCapButt;
    TBrushJoin join = BrushJoinMiter;

private:
    // Both sides; steps(i) gives a segment's step count, halfWidth(i, t) the offset there.
    template <class Steps, class HalfWidth>
    int ExportSides(CPointList* out, Steps steps, HalfWidth halfWidth) const;
    // The work of ExportSides, which may run out of memory.
    template <class Steps, class HalfWidth>
    int ExportSidesOf(CPointList* out, Steps steps, HalfWidth halfWidth) const;
    // One step for a segment wholly outside the view rectangle, when one is set.
    bool OutsideView(int i) const;
};

} // namespace kiln
