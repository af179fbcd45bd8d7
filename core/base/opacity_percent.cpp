/*
 * Converts between 0..255 and whole percent, clamping before it rounds.
 */
#include "core/base/opacity_percent.h"

#include <algorithm>
#include <cmath>

namespace kiln {

int OpacityPercent(int value) {
    value = std::clamp(value, 0, 255);
    const int percent = (value * 100 + 127) / 255;
    // Rounding alone would turn 1 into 0 (227 / 255) and 254 into 100 (25527 / 255).
    if (value > 0 && value < 255) return std::clamp(percent, 1, 99);
    return percent;
}

int OpacityFromPercent(double percent) {
    if (!(percent > 0.0)) return 0; // NaN too
    return int(std::lround(std::min(percent, 100.0) * 255.0 / 100.0));
}

int OpacityAt(double position) {
    if (!(position > 0.0)) return 0;
    return int(std::lround(std::min(position, 255.0)));
}

} // namespace kiln
