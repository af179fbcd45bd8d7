#pragma once
// The average colour under a set of sample points of a tiled layer, with which a watercolour
// stroke picks up the paint under its first dab. Points are truncated to whole pixels; a point
// outside the image reads as 0, one in a cell without tile as the cell's flat value.
#include "core/geometry/vector2.h"
#include "core/image/image_tile.h"

#include <vector>

namespace kiln {

// Colours weighted by their alpha, so transparent samples lend no colour; the alpha is the
// plain mean. Transparent black when every sample is transparent or there is none.
TBpp32 PixelGetAverage(const CImageTile32& image, const std::vector<CVector2<double>>& points);
// The integer mean; 0 for no points.
TBpp8 PixelGetAverage(const CImageTile8& image, const std::vector<CVector2<double>>& points);

} // namespace kiln
