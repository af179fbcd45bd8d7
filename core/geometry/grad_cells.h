#pragma once
// The cells of a tiled image's grid that a pixel rectangle touches, for the tile-parallel
// fills: the rectangle snapped outward to the 128-pixel grid, in cell units, cut to the grid
// (cells outside it have no tile to paint). Computed wide, so any rectangle is safe.
#include "core/base/nrect.h"
#include "core/geometry/build_guard.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kiln {

inline NRECT GradTileCells(const NRECT& area, int cols, int rows, int side = 128) {
    if (area.width <= 0 || area.height <= 0) return NRECT();
    auto floorDiv = [side](int64_t v) { return v >= 0 ? v / side : -((-v + side - 1) / side); };
    const int64_t c0 = std::max<int64_t>(floorDiv(area.x), 0);
    const int64_t r0 = std::max<int64_t>(floorDiv(area.y), 0);
    const int64_t c1 = std::min<int64_t>(floorDiv(area.Right() + side - 1), cols);
    const int64_t r1 = std::min<int64_t>(floorDiv(area.Bottom() + side - 1), rows);
    if (c1 <= c0 || r1 <= r0) return NRECT();
    return NRECT(int(c0), int(r0), int(c1 - c0), int(r1 - r0));
}

// Allocates the tile of every cell of cells and lists one work item per cell, made by
// make(x0, y0, tile). False when memory runs out, before any pixel is drawn: a new tile holds
// its cell's flat value, so the image still reads as before.
template <class Param, class Tiled, class Make>
bool ListTileItems(Tiled& dst, const NRECT& cells, std::vector<Param>& params, std::vector<void*>& items,
                   Make make) {
    return BuildGuarded(
        [&] {
            params.reserve(size_t(cells.width) * size_t(cells.height));
            for (int row = cells.y; row < cells.Bottom(); row++)
                for (int col = cells.x; col < cells.Right(); col++) {
                    auto* tile = dst.TileAllocNC(col, row);
                    if (!tile) throw std::bad_alloc();
                    params.push_back(make(col * Tiled::kSide, row * Tiled::kSide, tile));
                }
            items.reserve(params.size());
            for (auto& p : params) items.push_back(&p);
        },
        [] {});
}

} // namespace kiln
