#pragma once
// Horizontal spans on plain images of 8 and 32 bits, whole or with fractional ends.
#include "core/image/row_kernels.h"

#include <algorithm>

namespace kiln::image_ops {

// Pixels min(x1, x2) .. max(x1, x2) of row y, cut to the image, through the span kernel Fill.
// False when the row is outside or the span misses the image.
template <class Image, class Pixel>
bool DrawXLine(Image& image, int x1, int x2, int y, const CFillInfo<Pixel>& info) {
    const int lo = std::min(x1, x2), hi = std::max(x1, x2);
    Pixel* row = image.CacheMT(0, y);
    if (!row || hi < 0 || lo >= image.width) return false;
    const int first = std::max(lo, 0), last = std::min(hi, image.width - 1);
    Fill(&info, row, first, last - first + 1);
    return true;
}

// The span between two real x positions on row y, its end pixels covered by their fractions.
template <class Image, class Pixel>
bool DrawXLineAA(Image& image, double x1, double x2, int y, Pixel c, uint8_t opacity) {
    Pixel* row = image.CacheMT(0, y);
    if (!row) return false;
    const CFillInfo<Pixel> info{FillCopy, opacity, c};
    FillAA(&info, row, image.width, x1, x2);
    return true;
}

} // namespace kiln::image_ops
