#pragma once
// The box that a circle or dab of radius r around (cx, cy) may touch, cut to its image.
#include "core/image/clip.h"

#include <cmath>

namespace kiln {

constexpr double kMaxDabRadius = 2000.0;

// False when the radius is refused (not above 0, above 2000, not a number) or the box misses
// the image. A centre so far away that the box could not meet any image is refused before its
// coordinates are turned into integers.
inline bool DabBox(double cx, double cy, double r, int width, int height, TClipFillInfo& box) {
    if (!(r > 0.0) || r > kMaxDabRadius) return false;
    constexpr double kFar = 1 << 30;
    if (!(std::fabs(cx) < kFar) || !(std::fabs(cy) < kFar)) return false;
    const int side = int(2.0 * r + 2.0);
    box = TClipFillInfo{int(cx - r), int(cy - r), side, side};
    return ClipFillInfo(TClipSize{width, height}, box);
}

} // namespace kiln
