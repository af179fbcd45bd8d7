#pragma once
// Parallel (speed) lines: strokes of one direction spread across the area, all starting on the
// line across that direction through the far side of the circle about the area.
#include "core/filters/filter_line_base.h"

namespace kiln {

class CFilterLineParallel : public CFilterLineBase {
public:
    // Taper each line to a point at its far end; off draws bands of constant width.
    bool nuki = true;
    // Direction in radians, y down (pi/2 runs downward).
    double rad = 0.0;

    // As CFilterLineRadial::Rasterlize, centred on the middle of ref.
    void Rasterlize(NRECT* ref, double scale);
    template <class Dst> void Rasterlize(Dst* dst, NRECT* ref, double scale, typename Dst::PixelType color) {
        SetTarget(dst, color);
        Rasterlize(ref, scale);
    }
};

} // namespace kiln
