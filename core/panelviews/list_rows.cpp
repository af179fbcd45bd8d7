/*
 * Converts scroll positions to row numbers, in 64 bits so that a large scroll plus a pointer or
 * surface height cannot overflow.
 */
#include "core/panelviews/list_rows.h"

#include <algorithm>
#include <cstdint>

namespace kiln {

TListHit ListRowAt(int y, int scroll, int rowHeight, int count, int surfaceHeight, bool onSurface) {
    TListHit hit;
    if (rowHeight <= 0 || (onSurface && (y < 0 || y >= surfaceHeight))) return hit;
    const int64_t v = int64_t(y) + scroll;
    if (v < 0) return hit;
    const int64_t row = v / rowHeight;
    if (row >= count) return hit;
    hit.row = int(row);
    hit.offset = int(v % rowHeight);
    return hit;
}

TShownRows ShownRows(int scroll, int rowHeight, int count, int surfaceHeight) {
    TShownRows rows;
    if (rowHeight <= 0 || count <= 0 || surfaceHeight <= 0) return rows;
    const int64_t first = std::max<int64_t>(0, int64_t(scroll) / rowHeight);
    // Rounding up counts a partly shown bottom row: scroll 30, row height 20 and surface height 50
    // give 99 / 20 = 4, so rows 1 to 3 are shown.
    const int64_t end = (int64_t(scroll) + surfaceHeight + rowHeight - 1) / rowHeight;
    rows.first = int(std::min<int64_t>(first, count));
    rows.end = int(std::clamp<int64_t>(end, rows.first, count));
    return rows;
}

} // namespace kiln
