#pragma once
// The test window's pictures: fixed drawings of the core's raster functions (spans, anti-aliased
// discs, short sub-pixel lines, mipmap levels, rotated copies; the mapped quads are in
// texmap_pictures.h), each overwriting the whole bitmap first. Line and Circle size their work images to the
// bitmap; the others draw at fixed places, so a smaller bitmap shows less of them.
#include "core/image/image32.h"
#include "core/image/image_tile.h"

namespace kiln {

// A checker, with spans of several opacities drawn on a coverage image of the bitmap's size and
// composited in black: one span lies wholly below an 800-pixel image, one runs past its right
// edge.
void DrawLinePicture(CImage32& bitmap);
// Two anti-aliased discs of 128 and 64 on a coverage image of coverage's size (its old pixels
// cleared); the second only raises pixels, so where they overlap the first disc's 128 stays.
void DrawCircleCoverage(CImageTile8& coverage);
// The checker with DrawCircleCoverage's discs composited in black.
void DrawCirclePicture(CImage32& bitmap);
// Four black one-pixel lines shorter than two pixels, from sub-pixel ends, on white.
void DrawLine2Picture(CImage32& bitmap);
// Mipmap levels 0..7 of a flat-green tiled image and of a plain image, side by side on red.
void DrawMipmapPicture(CImage32& bitmap);
// Small images turned by 0, pi/8 .. pi about their centres, without and with interpolation.
void DrawRotPicture(CImage32& bitmap);

} // namespace kiln
