/*
 * Translates a pixel range into grid cells and gathers mask values for a row of image pixels. Both
 * work in 64 bits where a position is added to a width or an offset, so extreme coordinates do not
 * overflow.
 */
#include "core/filters/filter_cells.h"

#include <algorithm>
#include <cstring>

namespace kiln {

TCellRange CellsOf(const NRECT& range, int cols, int rows) {
    if (range.width <= 0 || range.height <= 0) return {};
    // Rounds down for negative positions too: -1 gives -1, not 0. A range that ends at pixel -1
    // thus gets c1 = 0 and is empty instead of touching column 0.
    auto cell = [](int64_t v) {
        return int(v >= 0 ? v / kLayerTileSide : (v - kLayerTileSide + 1) / kLayerTileSide);
    };
    TCellRange cells;
    cells.c0 = std::max(cell(range.x), 0);
    cells.r0 = std::max(cell(range.y), 0);
    cells.c1 = std::min(cell(int64_t(range.x) + range.width - 1) + 1, cols);
    cells.r1 = std::min(cell(int64_t(range.y) + range.height - 1) + 1, rows);
    if (cells.c1 <= cells.c0 || cells.r1 <= cells.r0) return {};
    return cells;
}

// Copied a mask tile row at a time rather than read pixel by pixel through the tile table.
void MaskRow(const CFilterInfo& info, int x0, int y, int n, uint8_t* out) {
    if (!info.mask) {
        std::memset(out, 255, size_t(n));
        return;
    }
    const CImageTile8& mask = *info.mask;
    const int64_t my = int64_t(y) + info.ofsY;
    if (my < 0 || my >= mask.Height()) {
        std::memset(out, 0, size_t(n));
        return;
    }
    for (int i = 0; i < n;) {
        const int64_t mx = int64_t(x0) + i + info.ofsX;
        if (mx < 0 || mx >= mask.Width()) {
            out[i++] = 0;
            continue;
        }
        const int col = int(mx / kLayerTileSide), within = int(mx % kLayerTileSide);
        // A run stops at the end of the request, the mask tile or the mask, whichever comes first.
        // Starting 100 pixels into a tile, it takes at most 28.
        const int run = int(std::min<int64_t>({n - i, kLayerTileSide - within, mask.Width() - mx}));
        if (const unsigned char* row = mask.TileRowNC(col, int(my)))
            std::memcpy(out + i, row + within, size_t(run));
        else
            std::memset(out + i, mask.Flat(col, int(my / kLayerTileSide)).v, size_t(run));
        i += run;
    }
}

} // namespace kiln
