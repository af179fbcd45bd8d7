#pragma once
// A one-pixel circle outline on a 32-bit image, for the brush outline that follows the pointer:
// every pixel of the outline is blended once, so a half-opaque ring stays even.
#include "core/image/image32.h"

#include <cstdint>

namespace kiln {

// The ring of radius r around the centre of pixel (cx, cy), composited at the opacity onto
// pixels that may be transparent. A radius of 0 or less draws nothing. Always true.
bool DrawLineCircle(CImage32* image, int cx, int cy, int r, TBpp32 colour, uint8_t opacity);

} // namespace kiln
