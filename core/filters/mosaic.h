#pragma once
// The mosaic: the image in cells of cellWidth x cellHeight on a grid anchored at the image's
// origin, each cell filled with the mean of its pixels inside the image (32-bit: alpha-weighted,
// so clear pixels lower the alpha but do not tint the colour). Cells along the range's edges are
// taken whole. With a selection mask, mode 0 blends each pixel by its own mask value and mode 1
// takes a cell whole when its mean mask value reaches 1 and leaves it otherwise; the undo record
// of mode 1 must then cover MosaicWrittenRect. Reads source, writes destination (the same size);
// runs on the calling thread, reporting after each row of cells. False when a report asked to
// stop, the destination then written only in part.
#include "core/base/nrect.h"
#include "core/filters/filter_info.h"
#include "core/image/image_tile.h"

namespace kiln {

enum TMosaicMode : int { MosaicBlendPixels = 0, MosaicWholeCells = 1 };

bool Mosaic(const CFilterInfo* info, const CImageTile32& source, CImageTile32* destination, int cellWidth,
            int cellHeight, int mode);
bool Mosaic(const CFilterInfo* info, const CImageTile8& source, CImageTile8* destination, int cellWidth,
            int cellHeight, int mode);
// The range grown to the cells that cover it: what a mosaic of the range may write.
NRECT MosaicWrittenRect(const NRECT& range, int cellWidth, int cellHeight);

// No median filter is offered; it leaves both images alone and answers false.
bool MedianFilter(const CFilterInfo* info, CImageTile32& source, CImageTile32& destination, int size);

} // namespace kiln
