#pragma once
// Single-pixel destination-alpha composite for the line and texture rasterisers, one name for
// every target: plain images and window bitmaps use their own PixelSetDA (nothing outside the
// image); tiled images add their overloads beside the tiled image.
#include <cstdint>

namespace kiln {

template <class Image, class Pixel> void CompositePixel(Image* img, int x, int y, Pixel v, uint8_t opacity) {
    img->PixelSetDA(x, y, v, opacity);
}

} // namespace kiln
