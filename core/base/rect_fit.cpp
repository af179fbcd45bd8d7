/*
 * Computes two sizes without keeping state: a source fitted into a box by comparing aspect ratios,
 * and the extent of a rotated rectangle taken from its turned corners.
 */
#include "core/base/rect_fit.h"

#include "core/base/numeric.h"

#include <algorithm>
#include <cmath>

namespace kiln {

NRECT FitRect(int boxW, int boxH, int srcW, int srcH) {
    const double s = srcH == 0 ? 1.0 : static_cast<double>(srcW) / srcH;
    const double t = boxH == 0 ? 1.0 : static_cast<double>(boxW) / boxH;
    // The box being relatively wider than the source makes height the limit. A 200x100 source (s =
    // 2) in a 100x100 box (t = 1) is limited by width and gives 100x50.
    const bool fitHeight = (boxW >= boxH && srcW < srcH) || (!(boxW < boxH && srcW >= srcH) && t > s);
    if (fitHeight) return NRECT(0, 0, TruncToInt(s * boxH), boxH);
    // A source of width 0 in a box of width 0 gives 0 / 0 here; TruncToInt turns it into 0.
    return NRECT(0, 0, boxW, TruncToInt(boxW / s));
}

void MinRotRect(const NRECT& r, double angle, double* w, double* h) {
    const double hw = r.width / 2.0, hh = r.height / 2.0;
    const double c = std::cos(angle), s = std::sin(angle);
    const double corners[4][2] = {{hw, hh}, {hw, -hh}, {-hw, -hh}, {-hw, hh}};
    *w = 0;
    *h = 0;
    for (const auto& p : corners) {
        *w = std::max(*w, 2 * std::abs(p[0] * c - p[1] * s));
        *h = std::max(*h, 2 * std::abs(p[0] * s + p[1] * c));
    }
}

} // namespace kiln
