#pragma once
// Single cells of a tiled image set to a flat value, for conversions that move a layer's
// content cell by cell and free each source tile as soon as it is converted.
#include "core/image/image_tile.h"

namespace kiln {

// The cell loses its tile and reads as the image's default value (a cell outside any grid reads
// as the default value, and copying it copies exactly that).
template <class Tile> void ResetCell(Tile& image, int col, int row) {
    image.CopyTile(col, row, image, -1, -1);
}

// The cell loses its tile and reads as v; false, changing nothing, when memory runs out.
template <class Tile> bool SetCellFlat(Tile& image, int col, int row, typename Tile::PixelType v) {
    Tile one;
    if (!one.Resize(1, 1)) return false;
    one.Fill(v);
    image.CopyTile(col, row, one, 0, 0);
    return true;
}

} // namespace kiln
