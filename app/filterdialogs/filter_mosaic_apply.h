#pragma once
// The mosaic of the active document's layer as one undo step "Filter (Mosaic)", under the
// progress window.
namespace kiln {

class CFilterTarget;

void MosaicApply(const CFilterTarget& target, int cellWidth, int cellHeight, int mode);

} // namespace kiln
