#pragma once
// Lookup-table filters: every channel value sent through a table of 256 bytes (entry v is the
// output for input v), inside the range and under the selection mask of a CFilterInfo. The
// range picks whole tiles; within them the mask decides pixel by pixel: 255 takes the table's
// value, 0 (or a mask position outside the mask) keeps the pixel, values between blend the two.
// Runs on the calling thread with percent progress; nothing here fails or can be cancelled.
#include "core/filters/filter_info.h"

#include <array>
#include <cstdint>

namespace kiln {

using TFilterTable = std::array<uint8_t, 256>;

// Red, green and blue through their tables, alpha kept. Without mask and offset every pixel is
// mapped, the colour bytes of transparent ones included; otherwise transparent pixels stay and
// a pixel takes the change in proportion to its alpha times the mask value, so a half-opaque
// pixel inside a full selection moves half way.
void FilterTable(const CFilterInfo* info, CImageTile32* image, const TFilterTable& red,
                 const TFilterTable& green, const TFilterTable& blue);
// Every value through the table; uniform tiles become flat values again afterwards.
void FilterTable(const CFilterInfo* info, CImageTile8* image, const TFilterTable& table);

// Every non-zero density becomes value; empty pixels stay empty.
void FilterHomogen(const CFilterInfo* info, CImageTile8* image, uint8_t value);

} // namespace kiln
