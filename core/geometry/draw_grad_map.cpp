#include "core/geometry/draw_grad_map.h"

#include "core/geometry/grad_cells.h"
#include "core/geometry/grad_tile_worker.h"

#include <vector>

namespace kiln {

namespace {

template <class T, class Tiled>
bool DrawGradMapTiles(Tiled& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
                      const CGradParam* param, const CGradMap<T>* map, TProgressCallback progress) {
    CGradMapIterator it;
    if (!it.Set(param) || !map->Table()) return false;
    // Alpha protection keeps the destination alpha but, unlike the two-colour fills, does not
    // narrow the area.
    const NRECT cells = GradTileCells(*rect, dst.Cols(), dst.Rows(), Tiled::kSide);
    using Thread = CDrawGradMapThread<T, typename Tiled::TileType, CImageTile8>;
    std::vector<typename Thread::Param> params;
    for (int row = cells.y; row < cells.Bottom(); row++)
        for (int col = cells.x; col < cells.Right(); col++)
            if (auto* tile = dst.TileAllocNC(col, row))
                params.push_back(
                    {col * Tiled::kSide, row * Tiled::kSide, tile, mask, mx, my, map, param, &it});
    std::vector<void*> items;
    items.reserve(params.size());
    for (auto& p : params) items.push_back(&p);
    NRun(Thread::Func, items, progress);
    return true;
}

} // namespace

bool DrawGradMapTile(CImageTile32& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
                     const CGradParam* param, const CGradMap<TBpp32>* map, TProgressCallback progress) {
    return DrawGradMapTiles(dst, mask, rect, mx, my, param, map, progress);
}

bool DrawGradMapTile(CImageTile64& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
                     const CGradParam* param, const CGradMap<TBpp64>* map, TProgressCallback progress) {
    return DrawGradMapTiles(dst, mask, rect, mx, my, param, map, progress);
}

} // namespace kiln
