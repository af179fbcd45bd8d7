#pragma once
// The colour adjustments that build their lookup tables and run FilterTable: levels,
// posterise, channel multiply and tone curve, on 32-bit images (red, green, blue; alpha kept)
// and on 8-bit densities. The dialogs run the same calls on their preview work images and on
// the layer.
#include "core/filters/filter_table_makers.h"

namespace kiln {

// One record per channel: red, green, blue.
using TLevelRecords = std::array<TLevelTableInfo, 3>;

void FilterLevel(const CFilterInfo* info, CImageTile32* image, const TLevelRecords& levels);
// A density has one channel: only the first record is read.
void FilterLevel(const CFilterInfo* info, CImageTile8* image, const TLevelRecords& levels);
// The same table for all three channels on 32 bits.
void FilterPoster(const CFilterInfo* info, CImageTile32* image, int steps);
void FilterPoster(const CFilterInfo* info, CImageTile8* image, int steps);
void FilterMul(const CFilterInfo* info, CImageTile32* image, int redPercent, int greenPercent,
               int bluePercent);
void FilterCurve(const CFilterInfo* info, CImageTile32* image, const TToneCurveTable& red,
                 const TToneCurveTable& green, const TToneCurveTable& blue);
void FilterCurve(const CFilterInfo* info, CImageTile8* image, const TToneCurveTable& curve);

} // namespace kiln
