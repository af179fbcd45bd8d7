#pragma once
// An angle in radians brought into [0, 2 pi) by one turn added or taken away: the rotations of
// the view, of a transform and of the marching ants are only ever set within a turn of it.
#include <numbers>

namespace kiln {

inline double WrapAngleOnce(double r) {
    constexpr double kTurn = 2.0 * std::numbers::pi;
    if (r < 0) r += kTurn;
    if (r >= kTurn) r -= kTurn;
    return r;
}

} // namespace kiln
