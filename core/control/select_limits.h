#pragma once
// What a page's selection mask holds. It has content when a cell has a tile or a flat value
// other than 0: a mask of whole selected cells is as much a selection as a painted one. It
// limits an edit when it has content and is not everything (every cell flat 255). Brush
// strokes, the dispatcher's selection tests and the edit commands all ask these two tests.
#include "core/image/image_tile.h"

namespace kiln {

bool SelectHasContent(const CImageTile8& mask);
bool SelectLimits(const CImageTile8& mask);

} // namespace kiln
