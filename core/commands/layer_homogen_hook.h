#pragma once
// The filter the homogenise command runs, which belongs to the filters (linked after the edit
// commands): every inked value of an 8-bit layer image becomes one density, each pixel limited
// by the selection mask read at (x + maskX, y + maskY), or everywhere without a mask. The
// filters install it at start-up (InstallRasterServices); without it the command records and
// changes nothing.
#include "core/base/progress.h"
#include "core/image/image_tile.h"

#include <cstdint>

namespace kiln {

using TLayerHomogen = void (*)(CImageTile8& image, uint8_t density, CImageTile8* mask, int maskX, int maskY,
                               TProgressCallback progress);

// Null removes it.
void SetLayerHomogen(TLayerHomogen homogen);
TLayerHomogen LayerHomogen();

} // namespace kiln
