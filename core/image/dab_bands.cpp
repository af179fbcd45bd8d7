#include "core/image/dab_bands.h"

#include <algorithm>
#include <cstdint>

namespace kiln {

TDabBands PlanDabBands(int top, int h, int processorCount) {
    TDabBands bands;
    bands.count = std::clamp(processorCount, 1, kMaxDabBands);
    const int bandRows = (h + bands.count - 1) / bands.count;
    bands.roundedHeight = bandRows * bands.count;
    for (int i = 0; i < bands.count; ++i) {
        bands.band[i].rowBegin = top + i * bandRows;
        bands.band[i].rowEnd = std::min(bands.band[i].rowBegin + bandRows, top + h);
    }
    return bands;
}

bool DabPaysForPool(int w, int h, bool perPixel) {
    // Box areas from which the banded dab beat the single-thread dab in dab_bench's
    // BandedAgainstSerial on a busy 8-core machine, where handing a batch to the workers and
    // waiting for the last of them costs up to a millisecond: soft dabs from radius 250 or so,
    // hard dabs, whose rows are mostly runs of whole pixels, from about 500.
    constexpr int64_t kPerPixelArea = 512 * 512, kRunsArea = 1024 * 1024;
    return int64_t(w) * h >= (perPixel ? kPerPixelArea : kRunsArea);
}

} // namespace kiln
