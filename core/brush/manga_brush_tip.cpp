// How the image-tip kinds orient and size a tip: the stroke direction at a dab, the tip angle
// from the brush's rotation parameters, and the scratch size a rotated tip needs.
#include "core/base/frand.h"
#include "core/base/numeric.h"
#include "core/base/random.h"
#include "core/base/rect_fit.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/manga_brush.h"

#include <cmath>
#include <numbers>

namespace kiln {

namespace {

double Frac(double t) {
    return t - std::floor(t);
}

// Parameter i of the brush, 0 for an index it cannot have.
int Value(const CBrushInfo& brush, int i) {
    return i >= 0 && i < CBrushProperty::kMax ? brush.property.values[i] : 0;
}

// n rounded up to even, plus one empty pixel on each side.
int ScratchSide(double side, double scale) {
    const int n = TruncToInt(std::ceil(side * scale));
    return n + (n & 1) + 2;
}

} // namespace

void CMangaBrush::GetXY(const CBrushStroke* stroke, int index, double t, double& x1, double& y1, double& x2,
                        double& y2) {
    x1 = y1 = x2 = y2 = 0;
    if (!stroke) return;
    const double f = Frac(t), g = Frac(t + 0.01);
    double pressure = 0, length = 0;
    stroke->GetInterpolate(index, f, &x1, &y1, &pressure, &length);
    stroke->GetInterpolate(f > g ? index + 1 : index, g, &x2, &y2, &pressure, &length);
}

void CMangaBrush::ApplyRotParam2(const CBrushInfo* brush, int along, int turn, int random, double& angle) {
    if (Value(*brush, along) == 0) angle = 0;
    angle += (Value(*brush, turn) - 50) / -50.0 * std::numbers::pi;
    // The sign comes from one draw, the amount from the next.
    const int spread = Value(*brush, random);
    const double s = (NRand() & 1) ? spread : -spread;
    angle += Frand() * (s / 100.0) * std::numbers::pi;
}

void CMangaBrush::MwMh(int w, int h, double scale, double angle, int* mw, int* mh) {
    double bw = 0, bh = 0;
    MinRotRect(NRECT(0, 0, w, h), angle, &bw, &bh);
    if (mw) *mw = ScratchSide(bw, scale);
    if (mh) *mh = ScratchSide(bh, scale);
}

} // namespace kiln
