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
    std::vector<void*> items;
    if (!ListTileItems(dst, cells, params, items, [&](int x, int y, auto* tile) {
            return typename Thread::Param{x, y, tile, mask, mx, my, map, param, &it};
        }))
        return false;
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
