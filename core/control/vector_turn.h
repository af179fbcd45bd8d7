#pragma once
// A vector turned by an angle in radians, x towards y: the pointer drags follow a turned view or
// a turned transform with it.
#include "core/geometry/vector2.h"

#include <cmath>

namespace kiln {

inline CVector2d Turned(CVector2d v, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace kiln
