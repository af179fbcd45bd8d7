#pragma once
// Reduction of one 128 x 128 tile into the 64 x 64 quarter of a tile one mipmap level below:
// the inner step of the fast mipmap updates after every brush segment.
#include "core/image/pixel_types.h"

namespace kiln {

// n pixels of a half-size row: out[i] is PixelGetAverage2x2 of top[2i], top[2i + 1],
// bottom[2i] and bottom[2i + 1].
void ReduceRow2x2(TBpp32* out, const TBpp32* top, const TBpp32* bottom, int n);

// src: the tile's top-left pixel (row stride 128), or null for a cell that reads as flat
// everywhere. dst: the quarter's top-left pixel inside a tile of the level below (stride 128).
void BltMipmap32(const TBpp32* src, TBpp32* dst, TBpp32 flat);
void BltMipmap8(const TBpp8* src, TBpp8* dst, TBpp8 flat);
// The same for the part of the quarter from (x0, y0) up to but not including (x1, y1), in
// quarter pixels (0 .. 64); the rest of the quarter is left as it is.
void BltMipmap32(const TBpp32* src, TBpp32* dst, TBpp32 flat, int x0, int y0, int x1, int y1);
void BltMipmap8(const TBpp8* src, TBpp8* dst, TBpp8 flat, int x0, int y0, int x1, int y1);
// The coverage of a 1-bit tile (src: its first byte, 16 bytes a row; least significant bit
// first): 64 x the set bits of each 2 x 2 block, 255 when all four are set.
void BltMipmap1(const uint8_t* src, TBpp8* dst, TBpp8 flat);

} // namespace kiln
