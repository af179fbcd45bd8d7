#pragma once
// floor(v) as an int: how the display compositor puts a page point on a destination pixel.
#include <cmath>

namespace kiln {

inline int FloorToInt(double v) {
    return int(std::floor(v));
}

} // namespace kiln
