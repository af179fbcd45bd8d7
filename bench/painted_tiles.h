#pragma once
// Painted pixels for the benchmarks. PaintStrokesOverWash paints a layer for the file
// benchmarks: soft strokes over a wash with a little grain, the way painted colour compresses
// (smooth areas, hard edges, noise in the low bits), every tile allocated. Each seed paints a
// layer of its own. BrushLikePixel gives pixels for the commands that resample or record them:
// smooth ramps with a fine texture, so that no tile is uniform.
#include "core/base/nrect.h"
#include "core/image/image_tile.h"
#include "core/image/pixel_types.h"

#include <cmath>
#include <cstdint>
#include <vector>

inline void PaintStrokesOverWash(kiln::CImageTile32& img, int width, int height, uint32_t seed) {
    using kiln::TBpp32;
    img.Resize(width, height);
    uint32_t grain = seed * 7919 + 12345;
    for (int row = 0; row < img.Rows(); ++row)
        for (int col = 0; col < img.Cols(); ++col) {
            kiln::CImage32* tile = img.TileAllocNC(col, row);
            for (int j = 0; j < 128; ++j) {
                auto* line = reinterpret_cast<TBpp32*>(tile->pixels + j * tile->bytesPerLine);
                for (int i = 0; i < 128; ++i) {
                    const int x = col * 128 + i, y = row * 128 + j;
                    grain = grain * 214013 + 2531011;
                    const int noise = int(grain >> 29);
                    const double stroke = std::sin(x * 0.013 + seed + std::sin(y * 0.007) * 3) * 0.5 + 0.5;
                    const bool ink = std::fmod(x * 0.7 + y * 1.3 + seed * 17, 180.0) < 6.0;
                    const uint8_t r = uint8_t(ink ? 20 : 120 + stroke * 100 + noise);
                    const uint8_t g = uint8_t(ink ? 20 : 90 + (y >> 5) % 60 + noise);
                    const uint8_t b = uint8_t(ink ? 30 : 200 - stroke * 80 + noise);
                    line[i] = TBpp32{b, g, r, uint8_t(stroke > 0.9 ? 255 - noise * 8 : 255)};
                }
            }
        }
}

inline kiln::TBpp32 BrushLikePixel(int x, int y, uint32_t seed = 0) {
    const uint32_t noise = (uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u ^ seed) >> 29;
    return kiln::Bpp32(0xFF000000u | uint32_t((x / 7 + noise + seed) & 255) << 16 |
                       uint32_t((y / 5) & 255) << 8 | uint32_t((x + y) / 11 & 255));
}

// The area of image painted with BrushLikePixel.
inline void PaintBrushLike(kiln::CImageTile32& image, const kiln::NRECT& area, uint32_t seed = 0) {
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) image.PixelSet(x, y, BrushLikePixel(x, y, seed));
}

// The image's pixels as plain B, G, R, A rows, the input of the peers that read memory.
inline std::vector<kiln::TBpp32> PixelRows(const kiln::CImageTile32& img) {
    std::vector<kiln::TBpp32> rows(size_t(img.Width()) * size_t(img.Height()));
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) rows[size_t(y) * img.Width() + x] = img.PixelGet(x, y);
    return rows;
}
