#pragma once
// Whether a four-vertex outline is an axis-aligned rectangle, and which: the test that lets a
// frame drawn as a polygon be treated (and converted) as a plain rectangle.
#include "core/geometry/vector2.h"

#include <vector>

namespace kiln {

// True only for exactly four vertices going round an axis-aligned rectangle, starting with a
// horizontal or a vertical side (exact comparisons). Gives the top-left corner and the size,
// made positive whichever way the vertices run.
bool IsRect(const std::vector<CVector2<double>>& points, double* x, double* y, double* w, double* h);

} // namespace kiln
