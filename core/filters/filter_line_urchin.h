#pragma once
// Sea-urchin lines: spikes in a ring inside the ellipse inscribed in the area, pointed outward,
// inward or both ways.
#include "core/filters/filter_line_base.h"

namespace kiln {

class CFilterLineUrchin : public CFilterLineBase {
public:
    // Which ends of a spike are pointed.
    bool outside = true;
    bool inside = true;
    // For spikes pointed at both ends, where they are widest: 0 at the outer end, 1 at the inner.
    double center = 0.5;
    // Random inward shift of each spike, as a fraction of the radius.
    double offsetRandom = 0.0;

    // As CFilterLineRadial::Rasterlize; the ellipse's semi-axes are half of ref.
    void Rasterlize(NRECT* ref, double scale, double cx, double cy);
    template <class Dst>
    void Rasterlize(Dst* dst, NRECT* ref, double scale, double cx, double cy, typename Dst::PixelType color) {
        SetTarget(dst, color);
        Rasterlize(ref, scale, cx, cy);
    }
};

} // namespace kiln
