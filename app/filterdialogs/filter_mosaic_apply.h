#pragma once
// The mosaic of the active 32- or 8-bit layer as one undo step "Filter (Mosaic)". Whole cells
// may reach past the selection's 128-pixel cells that other filters record, so the record and
// the refresh cover the cells the mosaic may write.
namespace kiln {

class CDocHost;

void MosaicApply(CDocHost& host, int cellWidth, int cellHeight, int mode);

} // namespace kiln
