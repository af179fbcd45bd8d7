#pragma once
// Rotation of a whole tiled layer by any angle: an inverse mapping from destination pixels to
// source positions in 16.16 fixed point (64-bit, so layers of any width are safe). The source
// centre (cx + 0.5, cy + 0.5) lands on the destination point (width / 2, height / 2), and the
// picture appears turned by -angle, scaled by scale and, with axisScale, stretched per axis.
// Samples of 0 are never written, so transparent source areas leave the destination as it was;
// other samples are laid over it (32-bit), written (8-bit) or set (1-bit), allocating a tile
// only when the value differs from an absent tile's flat value.
#include "core/base/progress.h"
#include "core/geometry/vector2.h"
#include "core/image/image_tile.h"

namespace kiln {

// Writes the destination rectangle (x, y, width, height), a negative width or height extending
// it left or up, clipped to the destination. smooth samples 8- and 32-bit sources bilinearly
// about pixel centres; 1-bit sources always take the nearest pixel. Scale 0 draws nothing.
// False when the progress asked to stop, after the row it answered on.
bool BltRotSlow(CImageTile32* dst, const CImageTile32* src, double angle, double scale, bool smooth,
                const CVector2<double>* axisScale, int x, int y, int width, int height, int cx, int cy,
                TProgressCallback progress);
bool BltRotSlow(CImageTile8* dst, const CImageTile8* src, double angle, double scale, bool smooth,
                const CVector2<double>* axisScale, int x, int y, int width, int height, int cx, int cy,
                TProgressCallback progress);
bool BltRotSlow(CImageTile1* dst, const CImageTile1* src, double angle, double scale, bool smooth,
                const CVector2<double>* axisScale, int x, int y, int width, int height, int cx, int cy,
                TProgressCallback progress);

} // namespace kiln
