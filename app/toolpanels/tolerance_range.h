#pragma once
// The range of the colour tolerance sliders of the bucket and the magic wand.

namespace kiln {

inline constexpr double kToleranceLow = 1;
inline constexpr double kToleranceHigh = 254;

} // namespace kiln
