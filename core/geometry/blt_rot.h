#pragma once
// Rotated and scaled copy of a plain 8- or 32-bit image into another: brush tips are turned
// into their scratch images this way, and text objects by their rotation. The mapping is the
// inverse one of the tiled rotation (rot_walk.h): the source point (cx + 0.5, cy + 0.5) lands on
// the destination's centre and the picture appears turned by -angle. Each visited destination
// pixel takes the source sample (no blending); where the sample lies wholly outside the source
// the pixel is left as it was.
#include "core/geometry/vector2.h"
#include "core/image/image32.h"
#include "core/image/image8.h"

namespace kiln {

// Writes the destination rectangle (x, y, w, h), a negative w or h extending it left or up,
// clipped to the destination. antialias samples bilinearly about pixel centres, else the
// nearest pixel; aspect (null for 1, 1) stretches the mapping per axis. Scale 0 draws nothing.
void BltRot(CImage8* dst, const CImage8* src, double angle, double scale, bool antialias,
            const CVector2<double>* aspect, int x, int y, int w, int h, int cx, int cy);
void BltRot(CImage32* dst, const CImage32* src, double angle, double scale, bool antialias,
            const CVector2<double>* aspect, int x, int y, int w, int h, int cx, int cy);

} // namespace kiln
