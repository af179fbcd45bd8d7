#include "core/image/dab_bands.h"

#include <algorithm>

namespace kiln {

std::vector<TDabBand> PlanDabBands(int top, int h, int processorCount, int* roundedHeight) {
    const int n = std::clamp(processorCount, 1, kMaxDabBands);
    const int bandRows = (h + n - 1) / n;
    if (roundedHeight) *roundedHeight = bandRows * n;
    std::vector<TDabBand> bands(n);
    for (int i = 0; i < n; ++i) {
        bands[i].rowBegin = top + i * bandRows;
        bands[i].rowEnd = std::min(bands[i].rowBegin + bandRows, top + h);
    }
    return bands;
}

} // namespace kiln
