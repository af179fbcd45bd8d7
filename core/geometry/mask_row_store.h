#pragma once
// Writing a computed row of an 8-bit mask into its tiles, for the morphology passes that build
// each tile row of the result on its own worker.
#include "core/image/image_tile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kiln {

// Stores values (width bytes) as row y of out, which lies in tile row y / kSide. Chunks that
// are all 0 leave their cell untouched, so empty cells stay flat; false when a tile cannot be
// allocated (the other chunks are still written).
inline bool StoreMaskRow(CImageTile8* out, int y, const uint8_t* values, int width) {
    constexpr int kSide = CImageTile8::kSide;
    bool ok = true;
    for (int col = 0; col < out->Cols(); ++col) {
        const int x0 = col * kSide, n = std::min(kSide, width - x0);
        const uint8_t* chunk = values + x0;
        if (std::all_of(chunk, chunk + n, [](uint8_t v) { return v == 0; })) continue;
        CImage8* tile = out->TileAllocNC(col, y / kSide);
        if (!tile) {
            ok = false;
            continue;
        }
        std::memcpy(tile->PixelAddressNC(0, y % kSide), chunk, size_t(n));
    }
    return ok;
}

} // namespace kiln
