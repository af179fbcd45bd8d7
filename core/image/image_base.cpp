/*
 * Computes row strides and tests rectangles for overlap.
 */
#include "core/image/image_base.h"

#include <cmath>

namespace kiln {

void CImageBase::SetWidthHeight(int w, int h, double bytesPerPixel) {
    width = w;
    height = h;
    bytesPerLine = int64_t(std::ceil(double(w) * bytesPerPixel));
}

bool CImageBase::FillTest(int x, int y, int w, int h) const {
    // The 64-bit sums keep x + w from overflowing int.
    return w > 0 && h > 0 && x < width && y < height && int64_t(x) + w > 0 && int64_t(y) + h > 0;
}

} // namespace kiln
