#pragma once
// The mosaic of the active 32- or 8-bit layer as one undo step. Whole cells may reach past the
// selection's 128-pixel cells that other filters record, so the record and the refresh cover
// the cells the mosaic may write. Other layer kinds change nothing and record nothing, nor does
// a mosaic the progress callback stopped or that ran out of memory.
#include "core/base/progress.h"

#include <string>

namespace kiln {

class CMangaEvent;

void MosaicActiveLayer(CMangaEvent* event, int cellWidth, int cellHeight, int mode,
                       TProgressCallback progress, const std::string& label);

} // namespace kiln
