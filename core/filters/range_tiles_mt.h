#pragma once
// The tile split of the colour filters that rebuild each pixel from its own tile (or from a
// source nothing writes): one work item per 128 x 128 cell of the info's range that holds
// pixels (a tile, or a flat value other than transparent), run over the worker pool. Every
// cell's tile is had on the calling thread before any pixel changes, so a tile that cannot be
// allocated leaves every pixel as it was and the run answers false. Each worker writes only its
// own tile, so the bytes do not depend on the number or the order of the workers.
#include "core/base/parallel.h"
#include "core/filters/filter_info.h"
#include "core/image/image_tile.h"

#include <new>
#include <vector>

namespace kiln {

// Calls visit(tile, left, top) on the pool for every such cell: its tile and the cell's
// top-left pixel. visit must only read what no item writes, besides its own tile.
template <class Visit>
bool ForRangeTilesMT(const CFilterInfo& info, CImageTile32& image, const Visit& visit) {
    struct TItem {
        const Visit* visit;
        CImage32* tile;
        int left, top;

        static void Func(void* param) {
            int slot = 0, batch = 0, sequence = 0;
            const auto* item = static_cast<TItem*>(GetParallelFuncParam(param, slot, batch, sequence));
            (*item->visit)(*item->tile, item->left, item->top);
        }
    };
    std::vector<TItem> tiles;
    std::vector<void*> items;
    try {
        int tileX = 0, tileY = 0, columns = 0, rows = 0;
        GetFilterRange(info.rect, &tileX, &tileY, &columns, &rows);
        for (int row = tileY; row < tileY + rows; ++row)
            for (int col = tileX; col < tileX + columns; ++col) {
                if (!image.CellInGrid(col, row)) continue;
                if (!image.Tile(col, row) && image.Flat(col, row) == TBpp32{}) continue;
                CImage32* tile = image.TileAllocNC(col, row);
                if (!tile) return false;
                tiles.push_back(TItem{&visit, tile, col * CImageTile32::kSide, row * CImageTile32::kSide});
            }
        items.reserve(tiles.size());
        for (TItem& t : tiles) items.push_back(&t);
    } catch (const std::bad_alloc&) {
        return false;
    }
    NRun(&TItem::Func, items, info.callback);
    return true;
}

} // namespace kiln
