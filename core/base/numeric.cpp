/*
 * Stateless arithmetic helpers that give a defined result at the edges: saturated conversions, a
 * modulo without negatives, and root and angle functions.
 */
#include "core/base/numeric.h"

#include <climits>
#include <cmath>
#include <numbers>

namespace kiln {

int TruncToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

int RoundToInt(double v) {
    const int t = TruncToInt(v);
    // A saturated value returns here, so the t + 1 and t - 1 below cannot overflow.
    if (t == INT_MAX || t == INT_MIN) return t;
    if (v >= 0) return v - t >= 0.5 ? t + 1 : t;
    return t - v >= 0.5 ? t - 1 : t;
}

uint32_t IMod(int32_t a, uint32_t n) {
    // Widen first: a % n in 32 bits would convert a negative a to a huge unsigned value.
    int64_t r = int64_t{a} % int64_t{n};
    if (r < 0) r += n;
    return static_cast<uint32_t>(r);
}

double Atan3(double y, double x) {
    // Also true for -0.0, where atan2(0, x) would give pi rather than the 0 wanted at the origin.
    if (x == 0) {
        if (y > 0) return std::numbers::pi / 2;
        if (y < 0) return -std::numbers::pi / 2;
        return 0;
    }
    return std::atan2(y, x);
}

double Sqrt2(double x) {
    return x <= 0 ? 0 : std::sqrt(x);
}

double Distance(double x, double y) {
    return Sqrt2(x * x + y * y);
}

double Rad(double deg) {
    return ((deg / 360) * 2) * std::numbers::pi;
}

double Deg(double rad) {
    return (rad / (2 * std::numbers::pi)) * 360;
}

} // namespace kiln
