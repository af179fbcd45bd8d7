#pragma once
// A page flattened into one picture for the rasterize commands: composited at the chosen depth
// over the page's background colour (transparent while the page shows its checker), cut to the
// bounds of the selection when it selects anything, and fitted into a box when asked. The page
// is only read: no pixel of it changes and no undo record is pushed.
#include "app/dialogs/rasterize_options.h"
#include "core/base/progress.h"
#include "core/image/image_tile.h"

namespace kiln {

class CDebugLog;
class CMangaEngine;

// The picture in image32 (answer 32) or image8 (answer 8), by choice.depth; the other image is
// left as it was. 0 when the picture could not be had whole (out of memory). multiThread runs
// the whole-page composite on the worker pool. Each composite is timed on the log when given.
int RenderPage(CMangaEngine& page, const TRasterizeChoice& choice, bool multiThread, CImageTile32& image32,
               CImageTile8& image8, TProgressCallback progress, CDebugLog* log);

} // namespace kiln
