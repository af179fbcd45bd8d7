#pragma once
// The limits of a page size: every canvas creation, resize, stretch, export size and material
// resolution passes its width and height through ForceResolution.
#include "core/image/page_side.h"

namespace kiln {

// Clamps both sides in place to 1..32760.
inline void ForceResolution(int& width, int& height) {
    const auto clamp = [](int v) { return v < 1 ? 1 : v > kMaxPageSide ? kMaxPageSide : v; };
    width = clamp(width);
    height = clamp(height);
}

} // namespace kiln
