/*
 * Turns adjustment settings into lookup tables through TableOf and passes them to FilterTable,
 * which does the pixel work. The 32-bit forms supply three tables in the order red, green, blue,
 * and the 8-bit forms supply one. Tables are built anew on each call, so nothing is kept between
 * calls.
 */
#include "core/filters/table_filters.h"

namespace kiln {

namespace {

// Adapts makers that fill a table through a pointer into an expression usable as an argument. The
// table starts zeroed, so entries a maker might leave alone have a defined value.
template <class Param, class Make> TFilterTable TableOf(const Param& param, Make make) {
    TFilterTable table{};
    make(&table, param);
    return table;
}

} // namespace

void FilterLevel(const CFilterInfo* info, CImageTile32* image, const TLevelRecords& levels) {
    FilterTable(info, image, TableOf(levels[0], MakeLevelTable), TableOf(levels[1], MakeLevelTable),
                TableOf(levels[2], MakeLevelTable));
}

void FilterLevel(const CFilterInfo* info, CImageTile8* image, const TLevelRecords& levels) {
    FilterTable(info, image, TableOf(levels[0], MakeLevelTable));
}

void FilterPoster(const CFilterInfo* info, CImageTile32* image, int steps) {
    // Built once, because the three channels share the same step count.
    const TFilterTable table = TableOf(steps, MakePosterTable);
    FilterTable(info, image, table, table, table);
}

void FilterPoster(const CFilterInfo* info, CImageTile8* image, int steps) {
    FilterTable(info, image, TableOf(steps, MakePosterTable));
}

void FilterMul(const CFilterInfo* info, CImageTile32* image, int redPercent, int greenPercent,
               int bluePercent) {
    FilterTable(info, image, TableOf(redPercent, MakeMulTable), TableOf(greenPercent, MakeMulTable),
                TableOf(bluePercent, MakeMulTable));
}

void FilterCurve(const CFilterInfo* info, CImageTile32* image, const TToneCurveTable& red,
                 const TToneCurveTable& green, const TToneCurveTable& blue) {
    FilterTable(info, image, TableOf(red, MakeCurveTable), TableOf(green, MakeCurveTable),
                TableOf(blue, MakeCurveTable));
}

void FilterCurve(const CFilterInfo* info, CImageTile8* image, const TToneCurveTable& curve) {
    FilterTable(info, image, TableOf(curve, MakeCurveTable));
}

} // namespace kiln
