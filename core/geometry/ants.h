#pragma once
// The marching-ants outline of a selection: a list of unit segments along the boundary of
// the selected pixels, with the size of the mask it was taken from.
#include "core/base/nrect.h"
#include "core/image/image_tile.h"

#include <cstdint>
#include <vector>

namespace kiln {

struct TAntsData {
    int x;
    int y;
    uint8_t vertical; // 0: from (x, y) to (x + 1, y); 1: from (x, y) to (x, y + 1)

    bool operator==(const TAntsData&) const = default;
};

class CAnts {
public:
    // Replaces the outline by that of the mask: one segment for every pixel edge between a zero
    // and a non-zero pixel, and for every edge of a non-zero pixel on the mask's border. Only
    // the cells of the mask's AllocatedRect are walked.
    void GetRegion(const CImageTile8* mask);
    // Replaces the outline by that of the rectangle, without tracing the mask: top and bottom
    // edges column by column, then left and right edges row by row.
    void GetRegionRect(const CImageTile8* mask, int x, int y, int width, int height);

    std::vector<TAntsData> data;
    // The size of the mask the outline was taken from.
    int width = 0;
    int height = 0;
    // How the view draws the outline, set by the view before each draw: the clip rectangle in
    // window pixels, the offset, the rotation in radians, the zoom and a horizontal mirror.
    NRECT clip{0, 0, 99999, 99999};
    int offsetX = 0;
    int offsetY = 0;
    double rotation = 0.0;
    double zoom = 1.0;
    bool mirror = false;

private:
    void AppendRect(int x, int y, int w, int h);
};

} // namespace kiln
