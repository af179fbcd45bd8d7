#pragma once
// The stretched blit of a tiled picture onto a 32-bit image at fractional position and scale,
// by the nearest source pixel: how printing draws a page onto the window bitmap and how image
// and text objects draw their pictures (a CImage32 whose rows live elsewhere; any derived
// image is reached through its addressing). 8- and 1-bit pictures are coverage painted in the
// info's paint colour.
#include "core/image/blt_info.h"
#include "core/image/image32.h"
#include "core/image/image_tile.h"

namespace kiln {

// Stretches the source rectangle (sx, sy, sw, sh) onto the destination rectangle (dx, dy, dw,
// dh). Each source row is fetched once into the tiled image's main row buffer (the info's
// cacheIndex -1) or into the per-thread buffer of that index, a row being left out when the
// image has no such buffer; rows that hold only the default value are left out when the
// operation would not change the destination there. False when clipping leaves nothing.
bool BltStrP(const CBltInfo<TBpp32>* info, CImage32* dst, double dx, double dy, double dw, double dh,
             CImageTile32& src, double sx, double sy, double sw, double sh);
bool BltStrP(const CBltInfo<TBpp32>* info, CImage32* dst, double dx, double dy, double dw, double dh,
             CImageTile8& src, double sx, double sy, double sw, double sh);
bool BltStrP(const CBltInfo<TBpp32>* info, CImage32* dst, double dx, double dy, double dw, double dh,
             CImageTile1& src, double sx, double sy, double sw, double sh);

} // namespace kiln
