#pragma once
// Anti-aliasing of hard-edged 8-bit masks (the bucket fill's and the magic wand's): graded
// values are written into the empty pixels along each stair step, so the edge reaches softly
// about one pixel further along long straight runs. The mask is read as two-valued: the step
// patterns compare pixels with exactly 0 and 255, and pixels outside the mask read 0.
#include "core/base/nrect.h"
#include "core/image/image_tile.h"

namespace kiln {

// Anti-aliases the steps inside rect (the ramps may run past it). Always true.
bool FilterAA(CImageTile8* mask, const NRECT* rect);

class CFilterAA {
public:
    // Ramp shapes: 0 rising, 1 hump, 2 falling, 3 dip.
    enum TRamp : int { RampRise = 0, RampHump = 1, RampFall = 2, RampDip = 3 };

    // The horizontal and the vertical pass: read the mask, write ramps into temp.
    static void FilterAA_X(const NRECT* rect, const CImageTile8* mask, CImageTile8& temp);
    static void FilterAA_Y(const NRECT* rect, const CImageTile8* mask, CImageTile8& temp);
    // One ramp of count pixels from (x, y) along the row, or down the column; advances x or y.
    static void FilterAAInterpolateX(CImageTile8& temp, int type, int& x, int y, int count);
    static void FilterAAInterpolateY(CImageTile8& temp, int type, int x, int& y, int count);
};

} // namespace kiln
