#pragma once
// The gradient tool's small preview in the tool options panel: the tool's shape, wrap and colour
// mode drawn with the current colours over a checker, or, in gradient-map mode, the selected
// preset's map in the preset's own shape and wrap.
#include "core/geometry/grad_map_maker.h"
#include "core/image/image32.h"

namespace kiln {

class CMangaControl;

// Draws into the whole picture. In gradient-map mode the preset's map is rendered into the
// control's gradient map and the preset's shape and wrap become the control's custom pair; with
// no preset the checker stays.
void DrawGradPreview(CImage32* picture, CMangaControl& control, const CGradMapMaker32* maker);

} // namespace kiln
