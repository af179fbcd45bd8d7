#pragma once
// The p-quantile (0..1) of a list of timings, the nearest rank below; the list is copied.
#include <algorithm>
#include <vector>

namespace kiln::bench {

inline double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

} // namespace kiln::bench
