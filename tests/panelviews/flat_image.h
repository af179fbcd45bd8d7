#pragma once
// A picture of one colour, for the icons and textures the panel view tests hand in.
#include "core/image/image32.h"

#include <cstdint>

namespace kiln::test {

inline CImage32 FlatImage(int w, int h, uint32_t word) {
    CImage32 image(w, h);
    image.Fill(Bpp32(word));
    return image;
}

} // namespace kiln::test
