/*
 * Turns opaque pixels into black whose alpha is their darkness after a level table.
 * FilterExtractingLines builds the table once and walks the cells of the range in order. An opaque
 * flat cell without a mask is converted as a single value; a cell that has a tile, or needs one
 * because of the mask, goes to ExtractCell.
 */
#include "core/filters/extracting_lines.h"

#include "core/filters/filter_cells.h"
#include "core/image/color_helpers.h"

#include <algorithm>

namespace kiln {

namespace {

TBpp32 Ink(TBpp32 p, const TFilterTable& table) {
    const TBpp32 mapped{table[p.b], table[p.g], table[p.r], 255};
    // Luma 255 gives alpha 0 and luma 55 gives alpha 200. Without the cap a luma of 256 would give
    // -1, stored as 255.
    return TBpp32{0, 0, 0, uint8_t(255 - std::min(ARGB2Y(mapped), 255))};
}

void ExtractCell(CImageTile32& image, int col, int row, const TFilterTable& table, const CFilterInfo& info) {
    CImage32* tile = image.TileAlloc(col, row);
    if (!tile) return;
    const int x0 = col * kLayerTileSide, y0 = row * kLayerTileSide;
    // Cells at the right and bottom edges are cut to the image: at width 300, column 2 has 44
    // pixels.
    const int w = std::min(kLayerTileSide, image.Width() - x0),
              h = std::min(kLayerTileSide, image.Height() - y0);
    uint8_t m[kLayerTileSide];
    for (int j = 0; j < h; ++j) {
        MaskRow(info, x0, y0 + j, w, m);
        TBpp32* pixels = tile->PixelAddressNC(0, j);
        for (int i = 0; i < w; ++i)
            if (m[i] >= 128 && pixels[i].a == 255) pixels[i] = Ink(pixels[i], table);
    }
}

} // namespace

void FilterExtractingLines(const CFilterInfo* info, const TLevelTableInfo& level, CImageTile32* image) {
    TFilterTable table{};
    MakeLevelTable(&table, level);
    const TCellRange cells = CellsOf(info->rect, image->Cols(), image->Rows());
    for (int row = cells.r0; row < cells.r1; ++row)
        for (int col = cells.c0; col < cells.c1; ++col) {
            if (!image->Tile(col, row)) {
                const TBpp32 flat = image->Flat(col, row);
                // Only an opaque flat cell holds pixels to change; unmasked, it stays flat.
                if (flat.a != 255) continue;
                // Under a mask the pixels of a flat cell can end up different, so it needs a tile
                // of its own.
                if (!info->mask) {
                    image->SetFlat(col, row, Ink(flat, table));
                    continue;
                }
            }
            ExtractCell(*image, col, row, table, *info);
        }
}

} // namespace kiln
