#pragma once
// How many particles the scatter kinds throw per dab diameter of travel: a gentle curve for
// the lower half of the "scatter strength" slider, steepening so that the top of the slider
// reaches a dense spray.
#include "core/brush/brush_property.h"

namespace kiln {

// The particle rate of the parameter at index (0 for an index outside 0..9).
double ScatterStrong(const CBrushProperty& property, int index);

} // namespace kiln
