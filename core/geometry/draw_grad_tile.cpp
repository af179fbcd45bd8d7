/*
 * Fills whole tiles with a two-colour gradient on the parallel runner. One template serves the
 * three pixel types: it sets up a job shared by all workers, turns the rectangle into a range of
 * tile cells, lists one work item per tile and picks the worker function for the shape. The job
 * must be complete before the run starts and outlive it, since the items hold its address.
 */
#include "core/geometry/draw_grad.h"
#include "core/geometry/grad_cells.h"
#include "core/geometry/grad_serial.h"
#include "core/geometry/grad_tile_worker.h"

#include <vector>

namespace kiln {

namespace {

template <class T, class Tiled>
bool DrawGradTiles(Tiled& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
                   const CGradParam* param, T colourA, T colourB, TGradationColor mode,
                   TProgressCallback progress) {
    CGradJob<T> job;
    if (!job.Set(*param, colourA, colourB, mode)) return false;
    // Custom colours draw nothing here either, so no tile is allocated for them.
    if (GradDrawsNothing(*param, mode)) return true;
    // Workers measure the circle from the truncated start point.
    job.cx = job.level.ix0, job.cy = job.level.iy0;
    NRECT area = *rect;
    // This must precede ListTileItems, which adds tiles: taken afterwards, the allocated area
    // would include the new, still unpainted ones.
    if (param->protectAlpha) area.GetAnd(area, dst.AllocatedRect());
    const NRECT cells = GradTileCells(area, dst.Cols(), dst.Rows(), Tiled::kSide);

    using Thread = CDrawGradThread<T, typename Tiled::TileType, CImageTile8>;
    // Both lists live in this frame because the runner works from them until it returns.
    std::vector<typename Thread::Param> params;
    std::vector<void*> items;
    const bool ready = ListTileItems(dst, cells, params, items, [&](int x, int y, auto* tile) {
        return typename Thread::Param{x, y, tile, &job, mask, mx, my};
    });
    if (!ready) return false;
    // The shape is chosen once for the whole run; anything but GradLinear goes to the circular
    // worker.
    return NRunUntilCancelled(job.level.type == GradLinear ? Thread::FuncLinear : Thread::FuncCircle, items,
                              progress);
}

} // namespace

bool DrawGradTile(CImageTile32& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
                  const CGradParam* param, TBpp32 colourA, TBpp32 colourB, TGradationColor mode,
                  TProgressCallback progress) {
    return DrawGradTiles(dst, mask, rect, mx, my, param, colourA, colourB, mode, progress);
}

bool DrawGradTile(CImageTile8& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
                  const CGradParam* param, TBpp8 colourA, TBpp8 colourB, TGradationColor mode,
                  TProgressCallback progress) {
    return DrawGradTiles(dst, mask, rect, mx, my, param, colourA, colourB, mode, progress);
}

bool DrawGradTile(CImageTile64& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
                  const CGradParam* param, TBpp64 colourA, TBpp64 colourB, TGradationColor mode,
                  TProgressCallback progress) {
    return DrawGradTiles(dst, mask, rect, mx, my, param, colourA, colourB, mode, progress);
}

} // namespace kiln
