#pragma once
// The Gaussian blur the blur brush runs over the layer's pre-stroke copy. It belongs to the
// filters, a later library, which installs it at start-up; until then the blur brush blends an
// unblurred copy, so it draws nothing visible.
#include "core/base/nrect.h"
#include "core/image/image_tile.h"

namespace kiln {

// Blurs image in place with the deviation sigma, changing and reading only pixels inside range.
using TBrushGaussBlur32 = void (*)(const NRECT& range, CImageTile32* image, double sigma);
using TBrushGaussBlur8 = void (*)(const NRECT& range, CImageTile8* image, double sigma);

// Installs both forms; nulls remove them.
void SetBrushGaussBlur(TBrushGaussBlur32 blur32, TBrushGaussBlur8 blur8);
// Run the installed blur; nothing when none is installed.
void BrushGaussBlur(const NRECT& range, CImageTile32* image, double sigma);
void BrushGaussBlur(const NRECT& range, CImageTile8* image, double sigma);

} // namespace kiln
