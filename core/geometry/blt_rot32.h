#pragma once
// Rotated, scaled and optionally mirrored copy of a 32-bit image into another by inverse
// mapping in 16.16 fixed point, nearest pixel or bilinear ("smooth"): the canvas view shows the
// page composite this way. The centre of destination pixel (X, Y) maps into the source by the
// rotation by angle, the scaling by 1 / scale and the horizontal mirror factor about the
// destination image's centre, which lands on the source point (cx, cy). Nearest mode leaves
// pixels outside the source untouched; smooth mode clears them to transparent black and treats
// the source as opaque where it blends. Positions are 64-bit, so small scales cannot overflow.
#include "core/geometry/vector2.h"
#include "core/image/image32.h"

namespace kiln {

// mirror is null or (mx, my); null means (1, 1). The rectangle (x, y, w, h) of the destination
// is written; a negative w or h extends it left or up. Scale 0 draws nothing.
void BltRot32(CImage32* dst, const CImage32* src, double angle, double scale, bool smooth,
              const CVector2<double>* mirror, int x, int y, int w, int h, int cx, int cy);
void BltRot32(CImage32* dst, const CImage32* src, double angle, double scale, bool smooth,
              const CVector2<double>* mirror, int cx, int cy);
// The same result, the rows split into bands over the parallel runner's workers.
void BltRot32MT(CImage32* dst, const CImage32* src, double angle, double scale, bool smooth,
                const CVector2<double>* mirror, int x, int y, int w, int h, int cx, int cy);
void BltRot32MT(CImage32* dst, const CImage32* src, double angle, double scale, bool smooth,
                const CVector2<double>* mirror, int cx, int cy);

class CBltRot32Thread {
public:
    // One band of a threaded rotation; a worker overwrites the rectangle with the clipped one.
    struct Param {
        CImage32* dst;
        const CImage32* src;
        int32_t band;
        double angle;
        double scale;
        bool smooth;
        const CVector2<double>* mirror;
        int32_t x, y, w, h;
        int32_t cx, cy;
    };
    // The worker run by NRun: rows y + band x i .. y + band x (i + 1) - 1 for batch slot i.
    static void Func(void* param);
};

} // namespace kiln
