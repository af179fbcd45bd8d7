#pragma once
// The plain image of 64-bit colour (four 16-bit channels B, G, R, A).
#include "core/image/image_color.h"

namespace kiln {

class CImage64 : public CImageColor<TBpp64> {
public:
    using CImageColor::CImageColor;

    // Composites c at the opacity onto the pixel, which may itself be transparent.
    void PixelSetDA(int x, int y, TBpp64 c, uint16_t opacity) {
        if (TBpp64* p = PixelAddress(x, y)) kiln::PixelSetDA(p, &c, opacity);
    }
};

} // namespace kiln
