#pragma once
// How a large dab is split into horizontal bands for the workers of the parallel runner: at
// most 8 bands and never more than the processors, all of one height except the last.
#include <vector>

namespace kiln {

constexpr int kMaxDabBands = 8;

struct TDabBand {
    int rowBegin, rowEnd; // rows rowBegin up to, not including, rowEnd; empty when not below
};

// The bands of a box of h rows from row top, for processorCount processors. The rows are first
// rounded up to a multiple of the band count; *roundedHeight receives that height, over which
// the tiles are created before the run.
std::vector<TDabBand> PlanDabBands(int top, int h, int processorCount, int* roundedHeight);

} // namespace kiln
