#pragma once
// The limits of a page size: every dimension of a page, and of the images sized to it, stays
// within 1 .. 32760 pixels.
#include <algorithm>

namespace kiln {

constexpr int kMaxResolution = 32760;

inline void ForceResolution(int& width, int& height) {
    width = std::clamp(width, 1, kMaxResolution);
    height = std::clamp(height, 1, kMaxResolution);
}

} // namespace kiln
