#pragma once
// One cubic Bezier segment, held per axis: CBezier is one coordinate's four values and a 2D
// segment is a pair of them (or the eight-value CBezierPos). Lengths are measured along chords,
// and PointsToBezier turns four stroke samples into the segment between the middle two.
#include "core/geometry/vector2.h"

namespace kiln {

struct CBezier {
    double p0 = 0, c1 = 0, c2 = 0, p3 = 0; // start, first control, second control, end

    void SetParams(double a, double b, double c, double d) { p0 = a, c1 = b, c2 = c, p3 = d; }
    void GetParams(double* a, double* b, double* c, double* d) const { *a = p0, *b = c1, *c = c2, *d = p3; }
    // True when both controls sit on their ends, so the segment is a straight line.
    bool IsLinear() const { return p0 == c1 && c2 == p3; }
    double GetPos(double t) const {
        const double u = 1.0 - t;
        return u * u * u * p0 + 3.0 * t * u * u * c1 + 3.0 * t * t * u * c2 + t * t * t * p3;
    }
    void GetRange(double* min, double* max) const;
    void Move(double d) { p0 += d, c1 += d, c2 += d, p3 += d; }
};

// A 2D segment as eight values: x of start, controls and end, then y of the same.
struct CBezierPos {
    double x0 = 0, x1 = 0, x2 = 0, x3 = 0;
    double y0 = 0, y1 = 0, y2 = 0, y3 = 0;
};

// The length of a 2D segment measured as n chords; 0 when n <= 0.
double BezierLength(const CBezier* x, const CBezier* y, int n);
double BezierLength(const CBezierPos* pos, int n);

// The segment from p1 to p2 with handles p1 + (p2 - p0) k and p2 - (p3 - p1) k; k = 1/6 gives
// the Catmull-Rom curve through the samples.
void PointsToBezier(const CVector2<double>* p0, const CVector2<double>* p1, const CVector2<double>* p2,
                    const CVector2<double>* p3, CBezier* outX, CBezier* outY, double k);

} // namespace kiln
