#include "core/filters/filter_table.h"

#include "core/engine/manga_layer_resample.h"

#include <algorithm>

namespace kiln {

namespace {

constexpr int kSide = CImageTile8::kSide;

// The cells the range touches, cut to the image's grid: columns c0 .. c1 - 1, rows r0 .. r1 - 1.
struct TCellRange {
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    int Count() const { return (c1 - c0) * (r1 - r0); }
};

TCellRange CellsOf(const NRECT& r, const CImageTile8& image) {
    if (r.width <= 0 || r.height <= 0) return {};
    auto cell = [](int64_t v) { return int(v >= 0 ? v / kSide : (v - kSide + 1) / kSide); };
    TCellRange cells;
    cells.c0 = std::max(cell(r.x), 0);
    cells.r0 = std::max(cell(r.y), 0);
    cells.c1 = std::min(cell(int64_t(r.x) + r.width - 1) + 1, image.Cols());
    cells.r1 = std::min(cell(int64_t(r.y) + r.height - 1) + 1, image.Rows());
    if (cells.c1 <= cells.c0 || cells.r1 <= cells.r0) return {};
    return cells;
}

// Every value of a whole tile through the table.
void MapTile(CImage8& tile, const TFilterTable& table) {
    uint8_t* p = tile.pixels;
    for (size_t i = 0; i < CImageTile8::kTileBytes; ++i) p[i] = table[p[i]];
}

// The pixels of cell (col, row) that the mask selects, each blended with its table value by
// the mask value.
void MapMasked(CImageTile8& image, int col, int row, const TFilterTable& table, const CFilterInfo& info) {
    CImage8* tile = image.TileAlloc(col, row);
    if (!tile) return;
    const int x0 = col * kSide, y0 = row * kSide;
    const int w = std::min(kSide, image.Width() - x0), h = std::min(kSide, image.Height() - y0);
    uint8_t* pixels = tile->pixels;
    for (int j = 0; j < h; ++j) {
        const int my = y0 + j + info.ofsY;
        for (int i = 0; i < w; ++i) {
            const int mx = x0 + i + info.ofsX;
            int m = 255;
            if (info.mask) {
                if (mx < 0 || my < 0 || mx >= info.mask->Width() || my >= info.mask->Height()) continue;
                m = info.mask->PixelGet(mx, my).v;
                if (m == 0) continue;
            }
            uint8_t& v = pixels[size_t(j) * CImageTile8::kChunkBytes + size_t(i)];
            const int mapped = table[v];
            v = uint8_t(m == 255 ? mapped : (mapped * m + v * (255 - m)) / 255);
        }
    }
}

} // namespace

void FilterTable(const CFilterInfo* info, CImageTile8* image, const TFilterTable& table) {
    const TCellRange cells = CellsOf(info->rect, *image);
    const int total = cells.Count();
    if (total <= 0) return;
    const bool masked = info->mask || info->ofsX != 0 || info->ofsY != 0;
    int visited = 0;
    for (int row = cells.r0; row < cells.r1; ++row) {
        for (int col = cells.c0; col < cells.c1; ++col) {
            ++visited;
            CallbackPercent(info->callback, visited, total);
            const CImage8* tile = image->Tile(col, row);
            const uint8_t flat = image->Flat(col, row).v;
            // A flat cell the table keeps as it is cannot change, whatever the mask; one it
            // changes, unmasked, takes the new value as its flat value.
            if (!tile && table[flat] == flat) continue;
            if (masked) {
                MapMasked(*image, col, row, table, *info);
            } else if (!tile) {
                image->SetFlat(col, row, TBpp8{table[flat]});
            } else {
                MapTile(*image->Tile(col, row), table);
            }
        }
    }
    OptimizeAll(*image);
}

void FilterHomogen(const CFilterInfo* info, CImageTile8* image, uint8_t value) {
    TFilterTable table;
    table.fill(value);
    table[0] = 0;
    FilterTable(info, image, table);
}

} // namespace kiln
