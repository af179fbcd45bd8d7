#pragma once
// Writing one sampled texel into a destination image. 32-bit destinations composite with the
// info's opacity: a 32-bit texel as it is, an 8-bit texel as the info colour with the texel as
// its alpha, a 1-bit texel as the info colour, opaque where set and transparent where clear.
// The tiled image adds its own 8- and 1-bit destinations beside it. Nothing is written outside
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

} // namespace kiln
