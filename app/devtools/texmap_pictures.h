#pragma once
// The test window's texture-mapping pictures: tiny test textures mapped onto quads turned,
// mirrored and enlarged, each quad in the three samplings (nearest, bilinear, bicubic) side by
// side, on white.
#include "core/image/image32.h"

#include <cstdint>

namespace kiln {

// The cell mapper (pixels trunc(left) .. trunc(right) - 1 of each row).
void DrawTexmapPicture(CImage32& bitmap);
// The current mapper: strips of quads whose corners the program's 15-bit generator, seeded
// with seed, moves by 0..19 pixels, then fixed quads beside filled polygons of their shape and
// a sweep of sub-pixel offsets.
void DrawTexmap2Picture(CImage32& bitmap, uint32_t seed);

} // namespace kiln
