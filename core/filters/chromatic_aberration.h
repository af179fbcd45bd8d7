#pragma once
// Chromatic aberration, an RGB split of 32-bit colour: red is taken from the source pixel
// shifted by (dx, dy), blue from the one shifted by (-dx, dy), green and alpha stay. Samples
// outside the source read 0 and their alpha is not looked at; transparent pixels, pixels
// outside the source and unselected pixels keep their bytes. Every written pixel is rebuilt
// from the source alone, which nothing writes during the run, so the tiles run on the worker
// pool and give the same bytes in any order.
#include "core/filters/filter_info.h"
#include "core/image/image_tile.h"

namespace kiln {

// destination and source share pixel coordinates; on a layer the source is the layer as it was
// before the filter. Inside a selection red and blue move by the mask value m:
// (sample x m + own x (255 - m)) / 255, truncated. False, no pixel changed, when a tile of the
// range could not be allocated (or, for a source that is the destination itself, its copy).
bool FilterChromaticAberration(const CFilterInfo& info, CImageTile32& destination, const CImageTile32& source,
                               int dx, int dy);

} // namespace kiln
