/*
 * Sets the grid's cell size in one unit and makes that unit current, leaving the step of the other
 * unit as it was.
 */
#include "core/control/manga_grid.h"

#include <algorithm>
#include <cmath>

namespace kiln {

void CMangaGrid::SetPixelStep(int x, int y) {
    pixelX = std::clamp(x, kMinPixelStep, kMaxPixelStep);
    pixelY = std::clamp(y, kMinPixelStep, kMaxPixelStep);
    unit = UnitPixel;
}

void CMangaGrid::SetCmStep(double x, double y) {
    if (std::isfinite(x)) cmX = std::clamp(x, kMinCmStep, kMaxCmStep);
    if (std::isfinite(y)) cmY = std::clamp(y, kMinCmStep, kMaxCmStep);
    unit = UnitCm;
}

} // namespace kiln
