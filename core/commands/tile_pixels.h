#pragma once
// Pixel (x, y) of one 128 x 128 tile of each layer format, read in place for the cell-by-cell
// passes over layer stores, and whether a flat cell value holds nothing.
#include "core/image/image1.h"
#include "core/image/image32.h"
#include "core/image/image8.h"

namespace kiln {

inline TBpp32 TilePixel(const CImage32& tile, int x, int y) {
    return tile.PixelGetNC(x, y);
}
inline TBpp8 TilePixel(const CImage8& tile, int x, int y) {
    return *tile.PixelAddressNC(x, y);
}
inline TBpp1 TilePixel(const CImage1& tile, int x, int y) {
    return TBpp1{uint8_t(tile.PixelAddressY(y)[x >> 3] >> (x & 7) & 1)};
}

inline bool FlatEmpty(TBpp32 v) {
    return v.Word() == 0;
}
inline bool FlatEmpty(TBpp8 v) {
    return v.v == 0;
}
// Only the low bit of a 1-bit flat value counts.
inline bool FlatEmpty(TBpp1 v) {
    return (v.v & 1) == 0;
}

} // namespace kiln
