#pragma once
// Painting small test pages for the view's compositing and floating tests: rectangles of one
// value in a layer's store or a selection's mask (levels refreshed), and pixel-exact
// comparisons of tiled images.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/image/image_tile.h"

namespace kiln::test {

template <class Tile> void FillRect(Tile& image, const NRECT& r, typename Tile::PixelType v) {
    CFillInfo<typename Tile::PixelType> fill;
    fill.op = FillCopy;
    fill.color = v;
    image.Fill(&fill, r.x, r.y, r.width, r.height);
}

// Paints the layer's own store and refreshes its levels.
inline void Paint32(CMangaLayer* layer, const NRECT& r, TBpp32 v) {
    FillRect(layer->img32, r, v);
    layer->OnUpdate();
}
inline void Paint8(CMangaLayer* layer, const NRECT& r, uint8_t v) {
    FillRect(layer->img8, r, TBpp8{v});
    layer->OnUpdate();
}
inline void Paint1(CMangaLayer* layer, const NRECT& r) {
    FillRect(layer->img1, r, TBpp1{1});
    layer->OnUpdate();
}

// The page's current selection becomes the rectangle, fully selected.
inline void SelectRect(CMangaEngine& page, const NRECT& r) {
    CMangaSelect* select = page.ActiveSelect();
    select->m_image.Clear();
    FillRect(select->m_image, r, TBpp8{255});
    select->OnUpdate();
}

// Every pixel of both images' extents reads the same.
template <class Tile> bool SamePixels(const Tile& a, const Tile& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!(a.PixelGet(x, y) == b.PixelGet(x, y))) return false;
    return true;
}

} // namespace kiln::test
