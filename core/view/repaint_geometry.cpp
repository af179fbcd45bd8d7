/*
 * Splits the zoom into a render scale and a residual, then works out which page area the
 * intermediate image covers. UpdateRenderScales has to run first, since UVShownCoord divides by
 * the cz stored in the placement.
 */
#include "core/view/repaint_geometry.h"

#include "core/base/numeric.h"
#include "core/view/manga_view.h"

#include <algorithm>
#include <cmath>

namespace kiln {

void GetCzMz(double* cz, double* mz, double zoom, const TMipInfo& mip) {
    if (zoom <= 1.0) {
        *cz = mip.mipScale;
        *mz = mip.residual;
        return;
    }
    // Zoom 3 gives cz 4 and mz 0.75; beyond 128 the step stops growing and mz exceeds 1.
    double step = 2.0;
    while (zoom > step && step < 128.0) step *= 2.0;
    *cz = step;
    *mz = zoom / step;
}

void UpdateRenderScales(CMangaView& view) {
    TRepaintPlacement& placement = view.Placement();
    GetCzMz(&placement.cz, &placement.mz, view.Info().Zoom(), view.Info().MipInfo());
}

bool UVShownCoord(const CMangaView& view, int* x0, int* y0, int* x1, int* y1, double ox, double oy,
                  bool compute) {
    const int pw = view.PageWidth(), ph = view.PageHeight();
    const double cz = view.Placement().cz;
    if (compute) {
        // Page 1000 wide, image 800, cz 2, ox 0: tw is 400, x0 300 and x1 702.
        const double tw = view.TmpImage().width / cz, th = view.TmpImage().height / cz;
        *x0 = TruncToInt(std::floor(pw * 0.5 - tw * 0.5 - ox / cz));
        *y0 = TruncToInt(std::floor(ph * 0.5 - th * 0.5 - oy / cz));
        *x1 = TruncToInt(*x0 + tw + 2.0);
        *y1 = TruncToInt(*y0 + th + 2.0);
    }
    // Subtracted in 64 bits because a caller's far-apart corners could overflow int.
    const bool empty =
        *x0 >= pw || *y0 >= ph || *x1 < 0 || *y1 < 0 || int64_t{*x1} - *x0 <= 0 || int64_t{*y1} - *y0 <= 0;
    *x0 = std::max(*x0, 0);
    *y0 = std::max(*y0, 0);
    *x1 = std::min(*x1, pw);
    *y1 = std::min(*y1, ph);
    return empty;
}

} // namespace kiln
