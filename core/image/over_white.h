#pragma once
// A colour pixel flattened onto opaque white paper, as the picture formats without alpha store
// it: the normal blend at full opacity, so a fully transparent pixel becomes white.
#include "core/image/blend_normal.h"

namespace kiln {

inline TBpp32 OverWhite(TBpp32 c) {
    TBpp32 paper{255, 255, 255, 255};
    PixelSet(&paper, &c, 255);
    return paper;
}

} // namespace kiln
