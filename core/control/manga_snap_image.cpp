#include "core/control/manga_snap_image.h"

#include "core/base/units.h"
#include "core/control/manga_align.h"
#include "core/control/manga_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kiln {

namespace {

// Thousandths of a pixel, rounded down; far-off positions saturate instead of overflowing.
int64_t Thousandths(double v) {
    constexpr double kLimit = 1e15;
    if (std::isnan(v)) return 0;
    return int64_t(std::floor(std::clamp(v * 1000.0, -kLimit, kLimit)));
}

// The nearest whole pixel, halfway up, the same on both sides of the page's origin.
double WholePixel(double v) {
    return std::floor(v + 0.5);
}

} // namespace

double SnapToStep(double v, double step) {
    const int64_t t = Thousandths(step);
    // A step of 0 thousandths (a grid step of 0, or a millimetre at a resolution under a
    // hundredth of a dpi) cannot be divided by.
    if (t <= 0) return WholePixel(v);
    const int64_t a = Thousandths(v);
    // The step below or at a, whichever side of 0 it lies: left of and above the page the grid
    // goes on at the same spacing.
    const int64_t r = (a % t + t) % t;
    return WholePixel(double(a - r + (r > t / 2 ? t : 0)) / 1000.0);
}

void MangaSnapImage(const CMangaAlign* align, const CMangaGrid* grid, int dpi, double x, double y,
                    double* outX, double* outY) {
    if (!align || !grid) return;
    *outX = WholePixel(x);
    *outY = WholePixel(y);
    double stepX = 0.0, stepY = 0.0;
    switch (align->Shape()) {
    case AlignShapeGrid:
        if (!grid->shown) return;
        if (grid->unit == CMangaGrid::UnitCm) {
            stepX = Cm2Pixel(grid->cmX, dpi);
            stepY = Cm2Pixel(grid->cmY, dpi);
        } else {
            stepX = grid->pixelX;
            stepY = grid->pixelY;
        }
        break;
    case AlignShapeRulerCm:
        stepX = stepY = Cm2Pixel(1.0, dpi);
        break;
    case AlignShapeRulerMm:
        stepX = stepY = Cm2Pixel(0.1, dpi);
        break;
    default:
        return;
    }
    *outX = SnapToStep(x, stepX);
    *outY = SnapToStep(y, stepY);
}

TSnapPosition BindSnapImage(const CMangaAlign* align, const CMangaGrid* grid, int dpi) {
    return [align, grid, dpi](double x, double y, double* outX, double* outY) {
        MangaSnapImage(align, grid, dpi, x, y, outX, outY);
    };
}

} // namespace kiln
