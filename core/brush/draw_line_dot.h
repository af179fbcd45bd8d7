#pragma once
// The dotted line of the dot pen and dot eraser: a size x size square of pixels stamped every
// fifth of a pixel along the segment, so an opacity below full builds up along the line. The
// square's pixels take the opacity, scaled by the mask (may be null) read at (x + maskX,
// y + maskY); 8-bit pixels blend linearly, 1-bit pixels take the value from half opacity on.
// False when the segment misses the image.
#include "core/image/image_tile.h"

#include <cstdint>

namespace kiln {

bool DrawLineDot(CImageTile8* image, double x0, double y0, double x1, double y1, int size, TBpp8 value,
                 uint8_t opacity, CImageTile8* mask, int maskX, int maskY);
bool DrawLineDot(CImageTile1* image, double x0, double y0, double x1, double y1, int size, TBpp1 value,
                 uint8_t opacity, CImageTile8* mask, int maskX, int maskY);

} // namespace kiln
