#pragma once
// Catmull-Rom splines (uniform, tension 0.5): a smooth polyline through every control point,
// for the curve ruler, curve fills, the tone-curve editor and view anchor lines, plus the bare
// cubic that stroke interpolation and the mesh transform evaluate. Stateless.
#include "core/geometry/point_list.h"

namespace kiln {

class CCatmullRom {
public:
    // The curve between p1 (t = 0) and p2 (t = 1) with tangents (p2 - p0) / 2 and (p3 - p1) / 2.
    static double Interp(double p0, double p1, double p2, double p3, double t);
    static CVector2<double> Interp(const CVector2<double>& p0, const CVector2<double>& p1,
                                   const CVector2<double>& p2, const CVector2<double>& p3, double t);
    // The point at t on span i (points i to i + 1); neighbours outside the list repeat the end.
    static void GetPosClamp(const CPointList& points, int i, double t, double* x, double* y);
    // The same with neighbours outside the list extrapolated (PredictPoint).
    static void GetPosPredict(const CPointList& points, int i, double t, double* x, double* y);
    // Steps for a span of the given length: length / 5 above 30, length / 2 above 15, 5 from 2
    // on, 1 below 2 (so 30 gives 15 and 31 gives 6); at most 100000.
    static int SubdivNum(double length);
    // Replaces out by the polyline through every point: each span from its start point on in
    // SubdivNum of its estimated length steps, then the last point. Fewer than 2 points give
    // an empty out.
    static void CreateStroke(const CPointList& points, CPointList& out);
};

} // namespace kiln
