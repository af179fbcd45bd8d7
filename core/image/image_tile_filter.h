#pragma once
// A per-pixel filter over a whole tiled 32-bit image: in place, a tile pixel by pixel and a flat
// cell by its value, so the work allocates nothing and cannot be left half done; or into a new
// image beside it, for a filter that may be stopped part way.
#include "core/base/progress.h"
#include "core/image/image_filter.h"
#include "core/image/image_tile.h"

namespace kiln {

// Tiles that come out uniform become flat; progress once per row of cells.
void FilterEveryCell(CImageTile32& store, TFilterType filter, TBpp32 color,
                     TProgressCallback progress = nullptr);

// The same into out, sized to the store, the store left alone; false when the progress asked to
// stop or a tile could not be allocated (out then only partly written).
bool FilterEveryCellInto(const CImageTile32& store, CImageTile32& out, TFilterType filter, TBpp32 color,
                         TProgressCallback progress);

} // namespace kiln
