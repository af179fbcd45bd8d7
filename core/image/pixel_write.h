#pragma once
// What the rasterisers need of any target beyond its span members, one name for every image:
// the size (image_size.h) and a single-pixel destination-alpha composite. Plain images and
// window bitmaps composite with their own PixelSetDA (nothing outside the image); a tiled image
// leaves a flat cell alone when the value equals its flat value, and otherwise allocates the
// tile and composites there.
#include "core/image/image_size.h"
#include "core/image/image_tile.h"

#include <cstdint>

namespace kiln {

// The tile holding pixel (x, y) of a tiled image, to be written, or null: outside the image,
// when the cell is flat and keep(its flat value) says so, or when the tile cannot be allocated.
template <class Tile, int N, class Pixel, class Second, class Keep>
Tile* TileForWrite(CImageTile<Tile, N, Pixel, Second>* img, int x, int y, Keep keep) {
    if (unsigned(x) >= unsigned(img->Width()) || unsigned(y) >= unsigned(img->Height())) return nullptr;
    const int col = x / N, row = y / N;
    if (Tile* tile = img->Tile(col, row)) return tile;
    return keep(img->Flat(col, row)) ? nullptr : img->TileAllocNC(col, row);
}

template <class Image, class Pixel> void CompositePixel(Image* img, int x, int y, Pixel v, uint8_t opacity) {
    img->PixelSetDA(x, y, v, opacity);
}

template <class Tile, int N, class Pixel, class Second>
void CompositePixel(CImageTile<Tile, N, Pixel, Second>* img, int x, int y, Pixel v, uint8_t opacity) {
    if (Tile* tile = TileForWrite(img, x, y, [v](Pixel flat) { return flat == v; }))
        tile->PixelSetDA(x % N, y % N, v, opacity);
}

} // namespace kiln
