#pragma once
// Lookup-table filters: every value of an 8-bit image sent through a table of 256 bytes (entry
// v is the output for input v), inside the range and under the selection mask of a CFilterInfo.
// The range picks whole tiles; within them the mask decides pixel by pixel: 255 takes the
// table's value, 0 (or a mask position outside the mask) keeps the pixel, values between blend
// the two. Uniform tiles become flat values again afterwards. Runs on the calling thread with
// percent progress; nothing here fails or can be cancelled.
#include "core/filters/filter_info.h"

#include <array>
#include <cstdint>

namespace kiln {

using TFilterTable = std::array<uint8_t, 256>;

void FilterTable(const CFilterInfo* info, CImageTile8* image, const TFilterTable& table);

// Every non-zero density becomes value; empty pixels stay empty.
void FilterHomogen(const CFilterInfo* info, CImageTile8* image, uint8_t value);

} // namespace kiln
