/*
 * Adds further ramps to a linear base from 40, 70 and 85 upward.
 */
#include "core/brush/scatter_strong.h"

namespace kiln {

double ScatterStrong(const CBrushProperty& property, int index) {
    if (index < 0 || index >= CBrushProperty::kMax) return 0.0;
    const int v = property.values[index];
    double s = v / 100.0;
    // Integer division: 43 adds 0, 44 adds 1, 100 adds 15.
    if (v >= 40) s += (v - 40) / 4;
    if (v >= 70) s += v - 70;
    if (v >= 85) s += 5 * v - 425;
    return s;
}

} // namespace kiln
