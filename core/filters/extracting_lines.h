#pragma once
// Line art from a scanned or painted drawing on a 32-bit image: each opaque pixel, after a
// level table, becomes black ink whose opacity is 255 minus its luma, so white paper turns
// transparent and dark strokes stay black. Pixels that are already partly transparent are
// left alone; a selection mask acts as a threshold (values from 128 on select), not a blend.
#include "core/filters/filter_table_makers.h"

namespace kiln {

void FilterExtractingLines(const CFilterInfo* info, const TLevelTableInfo& level, CImageTile32* image);

} // namespace kiln
