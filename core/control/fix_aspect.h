#pragma once
// Makes a dragged rectangle square: the rectangle and ellipse previews, their status caption and
// the tool state machine's fill and selection rectangles call it while a square is asked for.
#include <cmath>

namespace kiln {

// The shorter side takes the length of the longer one and keeps its own sign; a side of exactly
// 0 counts as negative. When both are equally long the width changes.
inline void FixAspect(double& w, double& h) {
    if (std::abs(w) > std::abs(h))
        h = h > 0 ? std::abs(w) : -std::abs(w);
    else
        w = w > 0 ? std::abs(h) : -std::abs(h);
}

} // namespace kiln
