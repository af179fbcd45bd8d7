#pragma once
// A smooth stand-in for the geometry library's fade table, for the dab tests: the level falls
// linearly with the squared distance, over the table length the dabs rely on.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace kiln::test {

inline int32_t* LinearFade(double r, int level, double) {
    const int n = int((r + 5.0) * 4.0), steps = std::max(1, int(4.0 * r));
    auto* t = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * std::max(n, 1)));
    for (int i = 0; i < n; ++i) t[i] = std::max(0, level - level * i / steps);
    return t;
}

} // namespace kiln::test
