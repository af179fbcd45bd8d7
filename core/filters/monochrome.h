#pragma once
// Grey conversion of a 32-bit image, alpha kept: by luma (FilterMonoY) or by the plain mean of
// the three channels (FilterMonoRGB). The tiles of the info's range are visited one by one on the
// calling thread; transparent pixels keep their bytes. Inside a selection mask a pixel moves
// toward its grey by the mask value: (grey x m + c x (255 - m)) / 255, truncated. Each reports
// per tile it greys and answers false once the info's callback asked to stop, the tiles greyed
// so far left grey: the program runs it on a copy of the layer.
#include "core/filters/filter_info.h"
#include "core/image/image_tile.h"

namespace kiln {

bool FilterMonoY(const CFilterInfo* info, CImageTile32* image);
bool FilterMonoRGB(const CFilterInfo* info, CImageTile32* image);

} // namespace kiln
