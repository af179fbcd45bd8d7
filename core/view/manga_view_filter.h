#pragma once
// The filter-preview part of a canvas view. For now it holds the work images a filter dialog's
// live preview will draw into, empty until a preview runs, and counts their memory.
#include "core/image/image_tile.h"

#include <cstdint>

namespace kiln {

class CMangaViewFilter {
public:
    // Bytes of the allocated work tiles of every depth.
    uint64_t Size() const;

    CImageTile32 work32;
    CImageTile8 work8;
    CImageTile1 work1;
};

} // namespace kiln
