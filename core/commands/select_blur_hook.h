#pragma once
// The Gaussian blur the selection's blur command runs on its mask. It belongs to the filters,
// whose library links after this one: they fill the hook at start-up, and until then the command
// does nothing.
#include "core/base/progress.h"
#include "core/image/image_tile.h"

namespace kiln {

// Blurs the whole mask in place by the radius, reporting to the progress.
using TSelectBlur = void (*)(CImageTile8* mask, double radius, TProgressCallback progress);

void SetSelectBlur(TSelectBlur blur);
TSelectBlur SelectBlur();

} // namespace kiln
