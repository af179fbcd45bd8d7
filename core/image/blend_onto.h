#pragma once
// One pixel composited onto a destination pixel that may be transparent, as every plain 32-bit
// image's PixelSetDA and the texture mapper's row path do it.
#include "core/image/blend_normal.h"

namespace kiln {

// A transparent pixel takes c whole (at the opacity), an opaque one the plain blend, anything
// else the alpha compositing.
inline void PixelSetOntoDA(TBpp32* d, TBpp32 c, uint8_t opacity) {
    if (d->a == 0) {
        *d = c;
        if (opacity != 255) d->a = uint8_t(((opacity + 1) * c.a) >> 8);
    } else if (c.a == 255 && opacity == 255) {
        *d = c;
    } else if (d->a == 255) {
        PixelSet(d, &c, opacity);
    } else {
        PixelSetDA(d, &c, opacity);
    }
}

} // namespace kiln
