#pragma once
// Writing one sampled texel into a destination image. 32-bit destinations composite with the
// info's opacity: a 32-bit texel as it is, an 8-bit texel as the info colour with the texel as
// its alpha, a 1-bit texel as the info colour, opaque where set and transparent where clear.
// 8- and 1-bit tiled destinations paint ink and set bits (below). Nothing is written outside
// the image.
#include "core/image/pixel_types.h"
#include "core/image/pixel_write.h"
#include "core/image/texmap_records.h"

namespace kiln {

template <class Image> void TexelSet(Image* dst, int x, int y, TBpp32 texel, const CTexmapInfo* info) {
    CompositePixel(dst, x, y, texel, info->opacity);
}

template <class Image> void TexelSet(Image* dst, int x, int y, TBpp8 texel, const CTexmapInfo* info) {
    TBpp32 c = info->color;
    c.a = texel.v;
    CompositePixel(dst, x, y, c, info->opacity);
}

template <class Image> void TexelSet(Image* dst, int x, int y, TBpp1 texel, const CTexmapInfo* info) {
    TBpp32 c = info->color;
    c.a = texel.v ? 255 : 0;
    CompositePixel(dst, x, y, c, info->opacity);
}

// An 8-bit tiled destination lays full ink over the pixel with the texel as coverage; a flat
// cell of full ink stays flat. The info is not read.
inline void TexelSet(CImageTile8* dst, int x, int y, TBpp8 texel, const CTexmapInfo*) {
    if (CImage8* tile = TileForWrite(dst, x, y, [](TBpp8 flat) { return flat.v == 255; }))
        tile->PixelSet(x % 128, y % 128, TBpp8{255}, texel.v);
}

// A 1-bit tiled destination only gains set bits; a flat cell already set stays flat.
inline void TexelSet(CImageTile1* dst, int x, int y, TBpp1 texel, const CTexmapInfo*) {
    if (!texel.v) return;
    if (CImage1* tile = TileForWrite(dst, x, y, [](TBpp1 flat) { return flat.v != 0; }))
        tile->PixelSet(x % 128, y % 128, TBpp1{1});
}

} // namespace kiln
