#pragma once
// A per-pixel filter over a whole tiled 32-bit image, in place: a tile pixel by pixel, a flat
// cell by its value, so the work allocates nothing and cannot be left half done.
#include "core/base/progress.h"
#include "core/image/image_filter.h"
#include "core/image/image_tile.h"

namespace kiln {

// Tiles that come out uniform become flat; progress once per row of cells.
void FilterEveryCell(CImageTile32& store, TFilterType filter, TBpp32 color,
                     TProgressCallback progress = nullptr);

} // namespace kiln
