#pragma once
// A 64-bit layer's store (16 bits a channel) at 8 bits a channel, the depth every file format
// the program writes holds: the top byte of each channel is kept.
#include "core/image/image_tile.h"

namespace kiln {

// dst is sized to src and filled; false when memory ran out.
bool Store64To32(const CImageTile64& src, CImageTile32& dst);

} // namespace kiln
