#pragma once
// The benchmarks' pixel-by-pixel pass through a tiled image's tile table, row by row: a cell
// without a tile that already reads as v is left alone, any other gets its tile (made when
// absent), and store(tile, x, y) gets the pixel's position inside that tile. A tile that
// cannot be made is skipped.
namespace kiln {

template <class TImage, class Store>
void EachPixelThroughTiles(TImage& image, typename TImage::PixelType v, Store store) {
    constexpr int kSide = TImage::kSide;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const int col = x / kSide, row = y / kSide;
            if (!image.Tile(col, row) && image.Flat(col, row) == v) continue;
            if (auto* tile = image.TileAllocNC(col, row)) store(*tile, x % kSide, y % kSide);
        }
}

} // namespace kiln
