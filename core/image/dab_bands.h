#pragma once
// How a large dab is split into horizontal bands for the workers of the parallel runner: at
// most 8 bands and never more than the processors, all of one height except the last.
#include <array>

namespace kiln {

constexpr int kMaxDabBands = 8;

struct TDabBand {
    int rowBegin, rowEnd; // rows rowBegin up to, not including, rowEnd; empty when not below
};

struct TDabBands {
    std::array<TDabBand, kMaxDabBands> band{};
    int count = 0;
    int roundedHeight = 0; // the rows rounded up to a multiple of the band count

    const TDabBand* begin() const { return band.data(); }
    const TDabBand* end() const { return band.data() + count; }
};

// The bands of a box of h rows from row top, for processorCount processors. The rows are first
// rounded up to a multiple of the band count: roundedHeight, over which the tiles of a banded
// dab are created before the run.
TDabBands PlanDabBands(int top, int h, int processorCount);

// Whether a dab whose box is w x h pixels pays for waking the worker pool, perPixel when each of
// its pixels is worked out on its own rather than in runs of whole pixels.
bool DabPaysForPool(int w, int h, bool perPixel);

} // namespace kiln
