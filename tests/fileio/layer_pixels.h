#pragma once
// Tiled images of every depth with cells of every kind a layer block meets: painted tiles,
// tiles with a few pixels, flat cells of a non-zero value and empty cells; and their pixels as
// bytes, one value per pixel, rows top to bottom (4 bytes B, G, R, A for 32-bit, 0 or 1 for
// 1-bit), the form the Python block reader writes.
#include "core/image/image_tile.h"

#include <cstdint>
#include <string>

namespace kiln::test {

inline uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x9E3779B1u ^ (y + seed) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    return h ^ (h >> 12);
}

// A value that is mostly smooth with some noise, as strokes are.
template <class Pixel> Pixel Sample(int x, int y, uint32_t seed) {
    const uint32_t h = Hash(uint32_t(x), uint32_t(y), seed);
    const uint8_t v = uint8_t((x + 2 * y) / 3 + (h & 7));
    if constexpr (sizeof(Pixel) == 4)
        return Pixel{v, uint8_t(255 - v), uint8_t(h >> 8), uint8_t(h & 0x10 ? 255 : h >> 16)};
    else if constexpr (std::is_same_v<Pixel, TBpp1>)
        return Pixel{uint8_t(((x / 3 + y / 5) & 1) | (h & 0x100 ? 1 : 0))};
    else
        return Pixel{v};
}

template <class Pixel> Pixel FlatValue() {
    if constexpr (sizeof(Pixel) == 4)
        return Pixel{10, 20, 30, 255};
    else if constexpr (std::is_same_v<Pixel, TBpp1>)
        return Pixel{1};
    else
        return Pixel{200};
}

// Cell (col, row) by (col + 2 row) % 4: empty, painted, flat, a few pixels.
template <class Image> void PaintCells(Image& image, uint32_t seed = 1) {
    using Pixel = typename Image::PixelType;
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col) {
            const int kind = (col + 2 * row + int(seed)) % 4;
            for (int j = 0; j < 128; ++j)
                for (int i = 0; i < 128; ++i) {
                    const int x = col * 128 + i, y = row * 128 + j;
                    if (kind == 1) image.PixelSet(x, y, Sample<Pixel>(x, y, seed));
                    if (kind == 2) image.PixelSet(x, y, FlatValue<Pixel>());
                    if (kind == 3 && (i * 7 + j) % 97 == 0) image.PixelSet(x, y, Sample<Pixel>(x, y, seed));
                }
            image.Optimize(col, row);
        }
}

template <class Image> std::string PixelBytes(const Image& image) {
    std::string out;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const auto p = image.PixelGet(x, y);
            out.append(reinterpret_cast<const char*>(&p), sizeof p);
        }
    return out;
}

} // namespace kiln::test
