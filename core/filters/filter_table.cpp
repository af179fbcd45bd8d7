#include "core/filters/filter_table.h"

#include "core/engine/manga_layer_resample.h"
#include "core/filters/filter_cells.h"
#include "core/image/blend_normal.h"

#include <algorithm>

namespace kiln {

namespace {

static_assert(CImageTile32::kSide == kLayerTileSide);

// Calls visit(col, row) for every cell of the range, row by row, reporting percent progress.
template <class Image, class Visit>
void ForEachCell(const CFilterInfo& info, const Image& image, Visit visit) {
    const TCellRange cells = CellsOf(info.rect, image.Cols(), image.Rows());
    const int total = cells.Count();
    int visited = 0;
    for (int row = cells.r0; row < cells.r1; ++row)
        for (int col = cells.c0; col < cells.c1; ++col) {
            CallbackPercent(info.callback, ++visited, total);
            visit(col, row);
        }
}

bool Masked(const CFilterInfo& info) {
    return info.mask || info.ofsX != 0 || info.ofsY != 0;
}

// 8 bits ------------------------------------------------------------------------------------

void MapTile(CImage8& tile, const TFilterTable& table) {
    uint8_t* p = tile.pixels;
    for (size_t i = 0; i < CImageTile8::kTileBytes; ++i) p[i] = table[p[i]];
}

// The pixels of cell (col, row) that the mask selects, each blended with its table value by
// the mask value.
void MapMasked(CImageTile8& image, int col, int row, const TFilterTable& table, const CFilterInfo& info) {
    CImage8* tile = image.TileAlloc(col, row);
    if (!tile) return;
    const int x0 = col * kLayerTileSide, y0 = row * kLayerTileSide;
    const int w = std::min(kLayerTileSide, image.Width() - x0),
              h = std::min(kLayerTileSide, image.Height() - y0);
    uint8_t m[kLayerTileSide];
    for (int j = 0; j < h; ++j) {
        MaskRow(info, x0, y0 + j, w, m);
        uint8_t* values = tile->pixels + size_t(j) * CImageTile8::kChunkBytes;
        for (int i = 0; i < w; ++i) {
            if (m[i] == 0) continue;
            uint8_t& v = values[i];
            const int mapped = table[v];
            v = uint8_t(m[i] == 255 ? mapped : (mapped * m[i] + v * (255 - m[i])) / 255);
        }
    }
}

// 32 bits -----------------------------------------------------------------------------------

struct TChannelTables {
    const TFilterTable& r;
    const TFilterTable& g;
    const TFilterTable& b;
    TBpp32 Map(TBpp32 p) const { return TBpp32{b[p.b], g[p.g], r[p.r], p.a}; }
};

void MapTile(CImage32& tile, const TChannelTables& tables) {
    TBpp32* p = tile.PixelAddressNC(0, 0);
    for (int i = 0; i < kLayerTileSide * kLayerTileSide; ++i) p[i] = tables.Map(p[i]);
}

void MapMasked(CImageTile32& image, int col, int row, const TChannelTables& tables, const CFilterInfo& info) {
    CImage32* tile = image.TileAlloc(col, row);
    if (!tile) return;
    const int x0 = col * kLayerTileSide, y0 = row * kLayerTileSide;
    const int w = std::min(kLayerTileSide, image.Width() - x0),
              h = std::min(kLayerTileSide, image.Height() - y0);
    uint8_t m[kLayerTileSide];
    for (int j = 0; j < h; ++j) {
        MaskRow(info, x0, y0 + j, w, m);
        TBpp32* pixels = tile->PixelAddressNC(0, j);
        for (int i = 0; i < w; ++i) {
            if (m[i] == 0 || pixels[i].a == 0) continue;
            const TBpp32 mapped = tables.Map(pixels[i]);
            // The mapped colour carries the pixel's alpha, so the blend weighs the change by
            // alpha x mask.
            PixelSet(&pixels[i], &mapped, m[i]);
        }
    }
}

} // namespace

void FilterTable(const CFilterInfo* info, CImageTile32* image, const TFilterTable& red,
                 const TFilterTable& green, const TFilterTable& blue) {
    const TChannelTables tables{red, green, blue};
    const bool masked = Masked(*info);
    ForEachCell(*info, *image, [&](int col, int row) {
        if (CImage32* tile = image->Tile(col, row)) {
            if (masked)
                MapMasked(*image, col, row, tables, *info);
            else
                MapTile(*tile, tables);
            return;
        }
        const TBpp32 flat = image->Flat(col, row), mapped = tables.Map(flat);
        // Empty cells, and flat ones the tables keep, cannot change whatever the mask says.
        if (flat == TBpp32{} || mapped == flat) return;
        if (!masked)
            image->SetFlat(col, row, mapped);
        else if (flat.a != 0)
            MapMasked(*image, col, row, tables, *info);
    });
}

void FilterTable(const CFilterInfo* info, CImageTile8* image, const TFilterTable& table) {
    if (CellsOf(info->rect, image->Cols(), image->Rows()).Count() <= 0) return;
    const bool masked = Masked(*info);
    ForEachCell(*info, *image, [&](int col, int row) {
        CImage8* tile = image->Tile(col, row);
        const uint8_t flat = image->Flat(col, row).v;
        // A flat cell the table keeps as it is cannot change, whatever the mask; one it
        // changes, unmasked, takes the new value as its flat value.
        if (!tile && table[flat] == flat) return;
        if (masked)
            MapMasked(*image, col, row, table, *info);
        else if (!tile)
            image->SetFlat(col, row, TBpp8{table[flat]});
        else
            MapTile(*tile, table);
    });
    OptimizeAll(*image);
}

void FilterHomogen(const CFilterInfo* info, CImageTile8* image, uint8_t value) {
    TFilterTable table;
    table.fill(value);
    table[0] = 0;
    FilterTable(info, image, table);
}

} // namespace kiln
