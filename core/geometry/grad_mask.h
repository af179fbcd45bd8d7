#pragma once
// The mask value under a destination pixel for the gradient fills: mask pixel (x + mx, y + my),
// 0 outside the mask, 255 everywhere without one. Positions are summed wide so that a far-off
// mask offset reads as outside instead of wrapping.
#include "core/image/image8.h"
#include "core/image/image_tile.h"

#include <cstdint>

namespace kiln {

inline int GradMaskAt(const CImage8* mask, int64_t x, int64_t y) {
    if (!mask) return 255;
    if (x < 0 || y < 0 || x >= mask->width || y >= mask->height) return 0;
    return mask->PixelAddressNC(int(x), int(y))->v;
}

inline int GradMaskAt(const CImageTile8* mask, int64_t x, int64_t y) {
    if (!mask) return 255;
    if (x < 0 || y < 0 || x >= mask->Width() || y >= mask->Height()) return 0;
    return mask->PixelGet(int(x), int(y)).v;
}

} // namespace kiln
