#pragma once
// One pixel in the 16.16 fixed point that the samplers and stretchers take positions and steps in.
#include <cstdint>

namespace kiln::test {

inline constexpr int64_t kOne = 65536;

} // namespace kiln::test
