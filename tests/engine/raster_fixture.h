#pragma once
// Small painted pages for the compositor tests: layers appended bottom to top and sized to the
// page, filled with flat colours, densities or ink over rectangles, and the page composited
// as one window.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "core/image/opaque_colours.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

namespace kiln {

inline void PrintTo(const TBpp32& c, std::ostream* os) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", c.Word());
    *os << text;
}

} // namespace kiln

namespace kiln::test {

constexpr TBpp32 kBlue = Bpp32(0xff0000ff);

// Appends a layer of the type with the id and parent folder id; folders blend normally.
inline CMangaLayer* AddLayer(CMangaEngine& page, TLayerType type, int32_t id, int32_t parentId = -1) {
    CMangaLayer* layer = page.layers.add();
    layer->page = &page;
    layer->Initialize(page.width, page.height);
    layer->type = type;
    layer->id = id;
    layer->parentId = parentId;
    return layer;
}

inline NRECT Whole(const CMangaEngine& page) {
    return NRECT(0, 0, page.width, page.height);
}

template <class Tile> void FillTiles(Tile& image, typename Tile::PixelType v, const NRECT& r) {
    CFillInfo<typename Tile::PixelType> info;
    info.op = FillCopy;
    info.color = v;
    image.Fill(&info, r.x, r.y, r.width, r.height);
}

inline void Fill32(CMangaLayer* layer, TBpp32 c, const NRECT& r) {
    FillTiles(layer->img32, c, r);
}
inline void Fill8(CMangaLayer* layer, uint8_t v, const NRECT& r) {
    FillTiles(layer->img8, TBpp8{v}, r);
}
inline void Fill1(CMangaLayer* layer, const NRECT& r) {
    FillTiles(layer->img1, TBpp1{1}, r);
}

// The whole page as one window with the option.
inline CImage32 Slice(CMangaEngine& page, CRasterizeOption option = {}) {
    CImage32 image(page.width, page.height);
    page.rasterPart->RasterizeSlice(&image, &option, 0, 0);
    return image;
}

inline CRasterizeOption Transparent() {
    CRasterizeOption option;
    option.background = TBpp32{};
    return option;
}

} // namespace kiln::test
