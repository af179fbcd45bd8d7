#include "core/filters/filter_table_makers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kiln {

namespace {

// Truncated toward zero and held to a byte; NaN (0 raised to a negative power over a negative
// one) gives 0.
uint8_t Entry(double v) {
    if (!(v > 0.0)) return 0;
    return v >= 255.0 ? 255 : uint8_t(v);
}

} // namespace

void MakeLevelTable(TFilterTable* table, const TLevelTableInfo& info) {
    const int black = info.inputBlack;
    // A white at or below black would divide by zero or turn the ramp round.
    const int white = std::max(info.inputWhite, black + 1);
    const double range = double(white) - black;
    const double span = double(info.outputWhite) - info.outputBlack;
    const double exponent = 1.0 / info.gamma;
    for (int v = 0; v < 256; ++v) {
        const double t = (double(std::clamp(v, black, white)) - black) / range;
        (*table)[size_t(v)] = Entry(span * std::pow(t, exponent) + info.outputBlack);
    }
}

void MakeGammaTable(TFilterTable* table, double gamma) {
    if (gamma == 0.0) return;
    const double exponent = 1.0 / gamma;
    for (int v = 0; v < 256; ++v) (*table)[size_t(v)] = Entry(std::pow(v / 256.0, exponent) * 256.0);
}

// Bin v x steps / 255, level bin x 255 / (steps - 1), both in integers: the same quotients in
// doubles come out just below a whole number for some counts (with 26 steps the top level
// would read 254).
void MakePosterTable(TFilterTable* table, int steps) {
    const int64_t n = std::clamp(steps, 2, 256);
    for (int64_t v = 0; v < 256; ++v)
        (*table)[size_t(v)] = uint8_t(std::min<int64_t>(v * n / 255 * 255 / (n - 1), 255));
}

void MakeMulTable(TFilterTable* table, int percent) {
    const int64_t p = std::max(percent, 0);
    for (int64_t v = 0; v < 256; ++v) (*table)[size_t(v)] = uint8_t(std::min<int64_t>(v * p / 100, 255));
}

void MakeCurveTable(TFilterTable* table, const TToneCurveTable& curve) {
    for (size_t v = 0; v < 256; ++v) (*table)[v] = Entry(curve[v]);
}

} // namespace kiln
