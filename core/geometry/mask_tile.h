#pragma once
// The two tiled masks that grow, shrink and the disc sampler work on: 8-bit masks (selections,
// 8-bit layers, 0 empty to 255 full) and 1-bit masks (1-bit layers, a set bit is ink).
#include "core/image/image_tile.h"

#include <type_traits>

namespace kiln {

template <class T>
concept MaskTile = std::is_same_v<T, CImageTile8> || std::is_same_v<T, CImageTile1>;

// The full value of a mask pixel: 255, or 1 for a set bit.
template <MaskTile T> constexpr int MaskFull = T::kOneBit ? 1 : 255;

// A mask pixel as a number; 0 outside the image.
template <MaskTile T> inline int MaskValue(const T& img, int x, int y) {
    return img.PixelGet(x, y).v;
}

// A mask pixel from a number.
template <MaskTile T> inline typename T::PixelType MaskPixel(int v) {
    return typename T::PixelType{static_cast<uint8_t>(v)};
}

// One work item of the grow and shrink axis passes: one destination tile.
template <MaskTile T> struct TMaskPassItem {
    bool horizontal; // an X pass item, else a Y pass item
    const T* source;
    T* destination;
    int col;
    int row;
    int radius;
};

} // namespace kiln
