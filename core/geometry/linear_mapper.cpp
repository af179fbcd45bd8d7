#include "core/geometry/linear_mapper.h"
#include "core/geometry/build_guard.h"

#include <cstddef>

namespace kiln {

namespace {

// Looks p up along keys and interpolates the matching span of results.
double Lookup(const std::vector<double>& keys, const std::vector<double>& results, double p) {
    const std::size_t n = keys.size();
    if (p >= keys.back()) return results.back();
    if (p < keys.front()) return results.front();
    for (std::size_t i = n - 1; i-- > 0;) {
        // keys[i] <= p < keys[i + 1] here, so the span is never empty.
        if (p >= keys[i])
            return results[i] + (results[i + 1] - results[i]) * (p - keys[i]) / (keys[i + 1] - keys[i]);
    }
    return results.front(); // p is NaN (for instance x = n = 0)
}

} // namespace

void CLinearMapper::Clear() {
    positions_.clear();
    values_.clear();
}

void CLinearMapper::Add(double position, double value) {
    BuildGuarded(
        [&] {
            positions_.push_back(position);
            values_.push_back(value);
        },
        [&] { Clear(); });
}

double CLinearMapper::GetValue(double x, int n) const {
    if (positions_.empty()) return x;
    return Lookup(positions_, values_, x / n);
}

double CLinearMapper::GetPos(double v, int n) const {
    if (values_.empty()) return v;
    return Lookup(values_, positions_, v) * n;
}

} // namespace kiln
