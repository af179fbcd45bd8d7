#pragma once
// The shape snap: rounds a page position to a whole pixel and then, by the ruler state's shape
// snap, to the grid (while it is shown) or to a ruler of whole centimetres or millimetres. The
// tool state machine snaps press and drag positions with it; vector objects snap their offsets
// through a bound copy.
#include "core/engine/manga_vector.h"

namespace kiln {

class CMangaAlign;
struct CMangaGrid;

// Rounds v to the nearest multiple of step (halfway goes down), then to the nearest whole pixel
// (halfway up), working in whole thousandths of a pixel rounded down, so that positions left of
// or above the page land on the same grid. A step below 0.001 pixel only rounds v to a whole
// pixel.
double SnapToStep(double v, double step);

// Snaps (x, y) at the page resolution dpi. A null ruler state or grid leaves the outputs as
// they were.
void MangaSnapImage(const CMangaAlign* align, const CMangaGrid* grid, int dpi, double x, double y,
                    double* outX, double* outY);

// MangaSnapImage bound to a ruler state, grid and resolution, for CMangaVector::SnapOffset. The
// ruler state and grid must outlive the result.
TSnapPosition BindSnapImage(const CMangaAlign* align, const CMangaGrid* grid, int dpi);

} // namespace kiln
