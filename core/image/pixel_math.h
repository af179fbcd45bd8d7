#pragma once
// The two divisions of all pixel arithmetic, done with shifts.
#include <cstdint>

namespace kiln {

// For non-negative x: floor(x / 255) for every x from 0 to 255 x 255 and a little beyond (so for any product
// of two channels); above that the shift form itself is the definition and may come out one lower.
constexpr int Div255(int x) {
    return (x + ((x + 1) >> 8) + 1) >> 8;
}

// floor(x / 65535) for 0 <= x <= 65535 x 65535.
constexpr uint64_t Div65535(uint64_t x) {
    return (x + (x >> 16) + 1) >> 16;
}

} // namespace kiln
