#pragma once
// Milliseconds since a steady-clock point, for the benchmarks that time their steps by hand.
#include <chrono>

namespace kiln::bench {

inline double Since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace kiln::bench
