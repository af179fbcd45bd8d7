#pragma once
// The finger (smudge) dabs: a disc of the work copy is blended towards the source image,
// whose pixel at (sourceX, sourceY) corresponds to the disc centre; source positions beyond
// the source repeat its edge pixels. The 64-bit form composites colour by both alphas (the
// destination keeps its alpha with keepAlpha); the 16-bit form blends values linearly. Rows
// go through the image's main row buffer. Pixel (x, y) reads the mask (may be null) at
// (x + maskX, y + maskY); a mask row or column outside the mask leaves the pixel alone.
// False for a null source, a refused radius (not above 0, above 2000) or a disc that misses
// the image.
#include "core/image/circle_info.h"
#include "core/image/image_tile.h"

namespace kiln {

bool FillCircleFinger64(CImageTile64* image, CImageTile8* mask, CImageTile64* source, int sourceX,
                        int sourceY, int maskX, int maskY, double cx, double cy, double r,
                        const CCircleInfo<TBpp64>* info, bool keepAlpha);
bool FillCircleFinger16(CImageTile16* image, CImageTile8* mask, CImageTile16* source, int sourceX,
                        int sourceY, int maskX, int maskY, double cx, double cy, double r,
                        const CCircleInfo<TBpp16>* info);

} // namespace kiln
