#pragma once
// What the tile-wise table filters share: the cells of a tiled image that a filter range
// touches, and the selection mask's values under a run of one tile row.
#include "core/filters/filter_info.h"

#include <cstdint>

namespace kiln {

// Columns c0 .. c1 - 1 and rows r0 .. r1 - 1 of the grid; empty when nothing is touched.
struct TCellRange {
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    int Count() const { return (c1 - c0) * (r1 - r0); }
};

// The 128 x 128 cells under the range, cut to a grid of cols x rows cells.
TCellRange CellsOf(const NRECT& range, int cols, int rows);

// The mask values that govern image pixels x0 .. x0 + n - 1 of row y (n at most 128): 255
// everywhere without a mask, 0 where the mask position falls outside the mask.
void MaskRow(const CFilterInfo& info, int x0, int y, int n, uint8_t* out);

} // namespace kiln
