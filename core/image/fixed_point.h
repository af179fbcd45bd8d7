#pragma once
// Conversion of real coordinates to the 16.16 fixed point of the rasterisers, truncating toward
// zero. Positions are kept in 64 bits and saturate at +-2^46 (pixel +-2^30): a plain cast of an
// out-of-range real is undefined, and a position that far out lies outside every image anyway.
#include <cmath>
#include <cstdint>

namespace kiln {

inline int64_t ToFixed16(double v) {
    constexpr double kFar = 70368744177664.0; // 2^46
    v *= 65536.0;
    if (std::isnan(v)) return 0;
    if (v >= kFar) return int64_t(kFar);
    if (v <= -kFar) return -int64_t(kFar);
    return int64_t(v);
}

} // namespace kiln
