#pragma once
// Cell-by-cell conversion of one tiled store into another of the same size and any pixel
// format, for the layer depth changes: a flat cell converts to a flat cell, and a tile's
// pixels are written only where they differ from the target's flat value, after which the
// tile returns to a flat value when it became uniform. Empty areas so cost no memory.
#include "core/base/nrect.h"
#include "core/base/progress.h"

#include <algorithm>

namespace kiln {

// dst must have src's size. convert maps one source pixel to one target pixel and must map
// the empty pixel to the empty pixel. Progress is reported once per row of cells; false when it
// asked to stop, dst then only partly written.
template <class SrcTile, class DstTile, class Convert>
bool ConvertStore(const SrcTile& src, DstTile& dst, Convert convert, TProgressCallback progress) {
    static_assert(SrcTile::kSide == DstTile::kSide, "cells of both stores must match");
    const int side = SrcTile::kSide;
    for (int row = 0; row < src.Rows(); ++row) {
        if (!CallbackPercent(progress, row, src.Rows())) return false;
        for (int col = 0; col < src.Cols(); ++col) {
            if (!src.Tile(col, row)) {
                dst.SetFlat(col, row, convert(src.Flat(col, row)));
                continue;
            }
            const int x1 = std::min(src.Width(), (col + 1) * side);
            const int y1 = std::min(src.Height(), (row + 1) * side);
            for (int y = row * side; y < y1; ++y)
                for (int x = col * side; x < x1; ++x) dst.PixelSet(x, y, convert(src.PixelGet(x, y)));
            dst.Optimize(col, row);
        }
    }
    return true;
}

} // namespace kiln
