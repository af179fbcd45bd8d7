#pragma once
// The fixed gradient maps the gradient tool offers in its gradient-map colour mode, in the order
// the preset window lists them. Their names are the same in every language.
#include "core/geometry/grad_map_maker.h"

#include <vector>

namespace kiln {

std::vector<CGradMapMaker32> GradMapPresets();

} // namespace kiln
