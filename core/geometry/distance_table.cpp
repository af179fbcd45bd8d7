/*
 * Evaluates a Gaussian falloff, either for one distance or as an integer table indexed by squared
 * distance, whose square roots are taken once while the table is built.
 */
#include "core/geometry/distance_table.h"

#include "core/base/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kiln {

namespace {

// -2 (1 / 3.7)^2: the Gaussian's denominator for a deviation of 1 / 3.7 of the radius.
const double kDenominator = -2.0 * (1.0 / 3.7) * (1.0 / 3.7);

} // namespace

double CDistanceTable::Gauss(double d, double exponent) {
    if (exponent != 1.0) d = std::pow(d, exponent);
    return std::exp(d * d / kDenominator);
}

int* CDistanceTable::CreateFadeTable(double radius, int maxValue, double exponent) {
    const int count = TruncToInt((5.0 + radius) * 4.0);
    if (count <= 0) {
        int* table = static_cast<int*>(std::malloc(sizeof(int)));
        if (table) table[0] = 0;
        return table;
    }
    int* table = static_cast<int*>(std::malloc(static_cast<size_t>(count) * sizeof(int)));
    if (!table) return nullptr;
    const int steps = TruncToInt(radius * 4.0);
    // The divisor 1 keeps a radius below 0.5, where steps is 0 or 1, from dividing by zero. Radius
    // 10 gives 60 entries, with entry 40 at distance 1.
    const double divisor = steps > 1 ? steps : 1.0;
    const double p = std::clamp(exponent, 1.0, 100.0);
    for (int i = 0; i < count; ++i) {
        double b = std::sqrt(i / divisor);
        if (p != 1.0) b = std::pow(b, p);
        const double w = std::exp(b * b / kDenominator);
        // The cast truncates: with maxValue 255 the level at the radius is 0, from about 0.27.
        table[i] = static_cast<int>(std::min(1.0, std::max(0.0, w)) * maxValue);
    }
    return table;
}

} // namespace kiln
