#pragma once
// The gradient-map fills. The tiled form allocates every tile the area touches and paints it
// whole from the map's table, one tile per worker of the parallel runner; the plain form paints
// the rectangle of a 32-bit picture (the previews) on the calling thread. Any mask value but 0
// paints at full strength. False when the points truncate to the same pixel, the map has no
// table, or the progress callback asked the runner to stop between its batches.
#include "core/base/nrect.h"
#include "core/base/progress.h"
#include "core/geometry/grad_map.h"
#include "core/image/image32.h"
#include "core/image/image_tile.h"

namespace kiln {

bool DrawGradMapTile(CImageTile32& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
                     const CGradParam* param, const CGradMap<TBpp32>* map, TProgressCallback progress);
bool DrawGradMapTile(CImageTile64& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
                     const CGradParam* param, const CGradMap<TBpp64>* map, TProgressCallback progress);

bool DrawGradMap(CImage32& dst, const CImageTile8* mask, const NRECT* rect, int mx, int my,
                 const CGradParam* param, const CGradMap<TBpp32>* map);

} // namespace kiln
