#pragma once
// The ink of a 1-, 8- or 32-bit layer at a page position, on one scale for the three depths, for
// tests that check the same placement on every depth.
#include "core/engine/manga_layer.h"

namespace kiln::test {

// 0 none .. 255 full: the alpha of a colour pixel, an 8-bit density, a set bit as 255.
inline int InkAt(const CMangaLayer& layer, int px, int py) {
    const int x = px - layer.OfsX(), y = py - layer.OfsY();
    switch (layer.type) {
    case Layer32bpp:
        return layer.img32.PixelGet(x, y).a;
    case Layer8bpp:
        return layer.img8.PixelGet(x, y).v;
    default:
        return layer.img1.PixelGet(x, y).v ? 255 : 0;
    }
}

// Full ink at the page position: an opaque colour, density 255 or a set bit.
inline void Ink(CMangaLayer& layer, int px, int py) {
    const int x = px - layer.OfsX(), y = py - layer.OfsY();
    switch (layer.type) {
    case Layer32bpp:
        layer.img32.PixelSet(x, y, Bpp32(0xFF102030));
        break;
    case Layer8bpp:
        layer.img8.PixelSet(x, y, TBpp8{255});
        break;
    default:
        layer.img1.PixelSet(x, y, TBpp1{1});
        break;
    }
}

// Full ink over the page rectangle, the layer refreshed.
inline void InkRect(CMangaLayer& layer, const NRECT& r) {
    for (int y = r.y; y < r.Bottom(); ++y)
        for (int x = r.x; x < r.Right(); ++x) Ink(layer, x, y);
    layer.OnUpdate();
}

} // namespace kiln::test
