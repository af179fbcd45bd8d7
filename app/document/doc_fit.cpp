/*
 * Computes the drawing area left inside a window and the zoom at which a page, turned or not, fits
 * into it.
 */
#include "app/document/doc_fit.h"

#include "core/base/rect_fit.h"

#include <algorithm>

namespace kiln {

TCanvasSize CanvasSize(int clientWidth, int clientHeight, int scrollBarYWidth, int scrollBarXHeight,
                       int statusBarHeight) {
    return {std::max(1, clientWidth - scrollBarYWidth),
            std::max(1, clientHeight - scrollBarXHeight - statusBarHeight)};
}

TFitResult FitWindowZoom(const TFitRequest& r) {
    constexpr int kRulerBand = 20;
    const int band = r.rulerShow ? kRulerBand : 0;
    const double w = r.clientWidth - band;
    const double h = r.clientHeight - band;
    TFitResult result;
    // Too little room or an empty page returns the default result, before any division by the page
    // size.
    if (w < 10 || h < 10 || r.pageWidth < 1 || r.pageHeight < 1) return result;
    double pw = r.pageWidth;
    double ph = r.pageHeight;
    if (r.rotation != 0.0) {
        MinRotRect(NRECT(0, 0, r.pageWidth, r.pageHeight), r.rotation, &pw, &ph);
        // Adds one before truncating, so a turned side of 100.4 becomes 101 and never comes out
        // too small.
        pw = static_cast<int>(pw + 1.0);
        ph = static_cast<int>(ph + 1.0);
    }
    result.fits = true;
    // A 1000 * 2000 page in 800 * 600 takes min(0.8, 0.3) * 0.99 = 0.297, which leaves a thin
    // margin.
    result.zoom = std::min(w / pw, h / ph) * 0.99;
    if (r.rulerShow) result.offsetX = result.offsetY = 10.0;
    return result;
}

} // namespace kiln
