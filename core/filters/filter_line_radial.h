#pragma once
// Radial (focus) lines: wedges thick outside the area, pointed at a centre; their inner ends lie
// on a circle or an ellipse about it, optionally wavy.
#include "core/filters/filter_line_base.h"

namespace kiln {

class CFilterLineRadial : public CFilterLineBase {
public:
    // -1..1: positive flattens the ring vertically, negative horizontally, 0 is a circle.
    double aspect = 0.0;

    // ref: the page or the selection's bounds in page pixels (overwritten by the mask's bounds
    // when mask is set); scale multiplies every output coordinate and the width; (cx, cy) the
    // centre in page pixels. Draws into every destination set.
    void Rasterlize(NRECT* ref, double scale, double cx, double cy);
    // The typed entries: store one destination (CImageTile32, CImageTile8 or CImageTile1) with
    // its colour and render.
    template <class Dst>
    void Rasterlize(Dst* dst, NRECT* ref, double scale, double cx, double cy, typename Dst::PixelType color) {
        SetTarget(dst, color);
        Rasterlize(ref, scale, cx, cy);
    }
};

} // namespace kiln
