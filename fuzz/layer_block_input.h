#pragma once
// The input form of the layer block harnesses: one byte choosing the depth (32, 8 or 1 bit), the
// image's width and height as two little-endian 16-bit words (each taken as 1..4096, so that a
// run stays within the fuzzer's memory limit), then the block's bytes.
#include "core/image/image_tile.h"

#include <cstddef>
#include <cstdint>

namespace kiln::fuzz {

constexpr size_t kBlockInputHeader = 5;

inline int SideOf(const uint8_t* p) {
    return (p[0] | p[1] << 8) % 4096 + 1;
}

// Calls extract(image, block, length) on a tiled image of the chosen depth and size.
template <class Extract> void WithBlockInput(const uint8_t* data, size_t size, Extract extract) {
    if (size < kBlockInputHeader) return;
    const int width = SideOf(data + 1), height = SideOf(data + 3);
    const uint8_t* block = data + kBlockInputHeader;
    const int64_t length = int64_t(size - kBlockInputHeader);
    switch (data[0] % 3) {
    case 0: {
        CImageTile32 image;
        if (image.Resize(width, height)) extract(image, block, length);
        break;
    }
    case 1: {
        CImageTile8 image;
        if (image.Resize(width, height)) extract(image, block, length);
        break;
    }
    default: {
        CImageTile1 image;
        if (image.Resize(width, height)) extract(image, block, length);
        break;
    }
    }
}

} // namespace kiln::fuzz
