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
    // Box areas from which the banded dab beats the single-thread dab in dab_bench's
    // BandedAgainstSerial on a quiet 8-core machine, with some margin for a busier one, where
    // handing a batch to the workers and waiting for the last of them costs more: soft 32-bit
    // dabs from radius 110 or so (0.78 of one thread at 150), hard dabs, whose rows are mostly
    // runs of whole pixels, from about 250 (0.76 at 300, 0.68 at 400).
    constexpr int64_t kPerPixelArea = 384 * 384, kRunsArea = 640 * 640;
    return int64_t(w) * h >= (perPixel ? kPerPixelArea : kRunsArea);
}

} // namespace kiln
