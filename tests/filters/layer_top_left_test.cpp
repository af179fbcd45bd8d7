// The preview centre of a layer: its first tile holding pixels, row by row.
#include "core/filters/layer_top_left.h"

#include "core/engine/manga_layer.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Starting from -1 shows whether GetTopLeftPos wrote its results, since 0, 0 is a real answer.
struct Pos {
    int x = -1, y = -1;
};

Pos TopLeft(const CMangaLayer& layer) {
    Pos p;
    GetTopLeftPos(&layer, &p.x, &p.y);
    return p;
}

TEST(LayerTopLeft, FirstTileInRowOrderOfTheLayersOwnStore) {
    CMangaLayer layer;
    layer.Initialize(700, 500);
    EXPECT_EQ(TopLeft(layer).x, 0) << "no tile";
    layer.img32.PixelSet(2 * 128 + 5, 128 + 5, TBpp32{1, 2, 3, 255});
    layer.img32.PixelSet(4 * 128 + 5, 3 * 128 + 5, TBpp32{1, 2, 3, 255});
    layer.img32.PixelSet(5, 2 * 128 + 5, TBpp32{1, 2, 3, 255});
    Pos p = TopLeft(layer);
    // The tiles set are 2, 1 then 4, 3 and 0, 2. The upper row wins over the column further left,
    // and the centre is 2 x 128 + 64 = 320, 128 + 64 = 192.
    EXPECT_EQ(p.x, 320);
    EXPECT_EQ(p.y, 192);

    layer.type = Layer8bpp;
    p = TopLeft(layer);
    EXPECT_EQ(p.x, 0) << "the 8-bit store has no tile";
    layer.img8.PixelSet(3 * 128, 0, TBpp8{200});
    p = TopLeft(layer);
    EXPECT_EQ(p.x, 448);
    EXPECT_EQ(p.y, 64);

    // Both pixel stores still hold tiles, yet this type uses neither.
    layer.type = LayerVector;
    p = TopLeft(layer);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

} // namespace
} // namespace kiln
