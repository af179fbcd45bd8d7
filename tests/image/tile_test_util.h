#pragma once
// Helpers shared by the tiled-image and blit tests: pixel values of every format made from a
// number, comparison of two images, and counting of a tiled image's cells.
#include "core/image/image_tile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kiln::test {

// A pixel of type P from the low bits of v (1-bit: bit 0).
template <class P> P PixelOf(uint64_t v) {
    if constexpr (std::is_same_v<P, TBpp1>)
        return Bpp1(uint8_t(v & 1));
    else if constexpr (std::is_same_v<P, TBpp8>)
        return Bpp8(uint8_t(v));
    else if constexpr (std::is_same_v<P, TBpp16>)
        return Bpp16(uint16_t(v));
    else if constexpr (std::is_same_v<P, TBpp32>)
        return Bpp32(uint32_t(v));
    else
        return Bpp64(v);
}

// The pixel as a number, for readable failure messages.
template <class P> uint64_t ValueOf(P p) {
    if constexpr (std::is_same_v<P, TBpp32> || std::is_same_v<P, TBpp64>)
        return p.Word();
    else
        return p.v;
}

template <class Tiled> int TileCount(const Tiled& img) {
    int n = 0;
    for (int r = 0; r < img.Rows(); ++r)
        for (int c = 0; c < img.Cols(); ++c) n += img.Tile(c, r) != nullptr;
    return n;
}

// Same size and the same pixel everywhere; a failure names the first difference.
template <class Image> testing::AssertionResult SamePixels(const Image& a, const Image& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!(a.PixelGet(x, y) == b.PixelGet(x, y)))
                return testing::AssertionFailure() << "first difference at (" << x << ", " << y << ")";
    return testing::AssertionSuccess();
}

// The cells (col, row) that own a tile, row by row.
template <class Tiled> std::vector<std::pair<int, int>> TiledCells(const Tiled& img) {
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < img.Rows(); ++r)
        for (int c = 0; c < img.Cols(); ++c)
            if (img.Tile(c, r)) cells.emplace_back(c, r);
    return cells;
}

} // namespace kiln::test
