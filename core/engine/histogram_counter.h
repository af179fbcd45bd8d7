#pragma once
// Counting a layer's histograms is the filters library's work (the levels dialog counts the same
// way); the engine asks through these hooks, which the filters library installs at start-up.
// Without them a layer's histograms stay 0.
#include "core/image/image_tile.h"

#include <array>
#include <cstdint>

namespace kiln {

using THistogram = std::array<uint64_t, 256>;

struct THistogramCounters {
    // Adds R, G and B of every pixel whose alpha is not 0 to one histogram.
    void (*combined32)(THistogram& bins, const CImageTile32& image) = nullptr;
    // Adds R, G and B of the same pixels each to its own histogram.
    void (*channels32)(THistogram& red, THistogram& green, THistogram& blue,
                       const CImageTile32& image) = nullptr;
    // Adds every value, 0 included.
    void (*values8)(THistogram& bins, const CImageTile8& image) = nullptr;
};

void SetHistogramCounters(const THistogramCounters& counters);
const THistogramCounters& HistogramCounters();

} // namespace kiln
