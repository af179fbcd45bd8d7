#pragma once
// What a selection holds, apart from the selection itself: undo records and page snapshots
// store it beside the mask.
#include <cstdint>

namespace kiln {

enum TSelectType : int32_t {
    SelectNone = 0,
    SelectRect = 1,  // one axis-aligned rectangle
    SelectShape = 2, // any other shape
    SelectAll = 3,   // the whole page
};

} // namespace kiln
