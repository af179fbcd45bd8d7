/*
 * Builds a selection outline from a rectangle's coordinates alone, taking just the size from the
 * mask.
 */
#include "core/geometry/ants.h"

#include <new>

namespace kiln {

void CAnts::GetRegionRect(const CImageTile8* mask, int x, int y, int w, int h) {
    data.clear();
    width = mask->Width();
    height = mask->Height();
    try {
        AppendRect(x, y, w, h);
    } catch (const std::bad_alloc&) {
        data.clear(); // no outline rather than half of one
    }
}

void CAnts::AppendRect(int x, int y, int w, int h) {
    for (int i = x; i < x + w; ++i) {
        data.push_back({i, y, 0});
        // Segments lie on pixel borders, so the far edge is at y + h, one past the last row.
        data.push_back({i, y + h, 0});
    }
    for (int j = y; j < y + h; ++j) {
        data.push_back({x, j, 1});
        data.push_back({x + w, j, 1});
    }
}

} // namespace kiln
