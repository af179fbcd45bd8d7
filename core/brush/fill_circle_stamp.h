#pragma once
// The clone-stamp dab on 8-bit and 1-bit layers: a disc of the layer is painted with the
// layer's own pixels from (sourceX, sourceY) away, read with wrap-around. Source and
// destination are one image visited in row order, so a source pixel this dab already wrote
// gives its new value. The level enters twice: a full pixel without a mask gets opacity x
// opacity / 255. Pixel (x, y) reads the mask (may be null) at (x + maskX, y + maskY).
// False when the radius is refused (not above 0, above 2000) or the disc misses the image.
#include "core/image/circle_info.h"
#include "core/image/image_tile.h"

namespace kiln {

bool FillCircleStamp(CImageTile8* image, CImageTile8* mask, int maskX, int maskY, double cx, double cy,
                     double r, const CCircleInfo<TBpp8>* info, int sourceX, int sourceY);
bool FillCircleStamp(CImageTile1* image, CImageTile8* mask, int maskX, int maskY, double cx, double cy,
                     double r, const CCircleInfo<TBpp1>* info, int sourceX, int sourceY);

} // namespace kiln
