/*
 * Fills an area with colours looked up in a gradient map's table, either on the parallel runner,
 * tile by tile, or on the calling thread for a plain image. Both forms first set up an iterator
 * from the parameters and give up if that fails or the map has no table. The tiled form then lists
 * one work item per tile and starts the runner, while the plain form asks GradMapColor for each
 * unmasked pixel.
 */
#include "core/geometry/draw_grad_map.h"

#include "core/geometry/grad_cells.h"
#include "core/geometry/grad_mask.h"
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
    // The work items point at the iterator on this stack frame and at the caller's map and
    // parameters, so all of these must stay alive until the runner has returned.
    std::vector<typename Thread::Param> params;
    std::vector<void*> items;
    if (!ListTileItems(dst, cells, params, items, [&](int x, int y, auto* tile) {
            return typename Thread::Param{x, y, tile, mask, mx, my, map, param, &it};
        }))
        return false;
    return NRunUntilCancelled(Thread::Func, items, progress);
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

bool DrawGradMap(CImage32& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
                 const CGradParam* param, const CGradMap<TBpp32>* map) {
    CGradMapIterator it;
    // A map without a table is refused, not painted from memory nobody filled.
    if (!it.Set(param) || !map->Table()) return false;
    NRECT area = *rect;
    // Clipping comes before any row address is taken, so row + x stays within the image.
    area.Clip(dst.width, dst.height);
    const TBpp32* table = map->Table();
    for (int y = area.y; y < area.y + area.height; ++y) {
        TBpp32* row = dst.PixelAddressNC(0, y);
        for (int x = area.x; x < area.x + area.width; ++x) {
            if (GradMaskAt(mask, int64_t{x} + mx, int64_t{y} + my) == 0) continue;
            const TBpp32 c = GradMapColor(param, &it, table, x, y);
            // Both branches pass opacity 255; the flag only selects which blend is used.
            if (param->protectAlpha)
                PixelSet(row + x, &c, uint8_t(255));
            else
                PixelSetDA(row + x, &c, uint8_t(255));
        }
    }
    return true;
}

} // namespace kiln
