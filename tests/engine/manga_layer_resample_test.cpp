/*
 * Checks what resampling, trimming and rotating do to a layer's size, offset and pixels. The
 * fixture builds a one-layer page of the wanted type; a test then usually draws a known shape,
 * runs one operation and compares the outcome with numbers worked out by hand. Pixels are
 * addressed inside the layer's store and get a page position only by adding the layer's offset, so
 * some checks combine the two.
 */
#include "core/engine/manga_layer.h"
#include "core/image/opaque_colours.h"
#include "tests/engine/page_builder.h"
#include "tests/engine/raster_fixture.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kiln {
namespace {

using test::BuildStack;
using test::FillTiles;

struct LayerGeometry : ::testing::Test {
    // One layer of the type on a w x h page.
    CMangaLayer& Build(TLayerType type, int w, int h) {
        // The reference belongs to the shared page, which the next Build sets up again, so take a
        // new reference from each call.
        BuildStack(page, {{type, 0}}, w, h);
        return *page.LayerAt(0);
    }
    CMangaEngine page{nullptr, nullptr};
};

TEST_F(LayerGeometry, PageResampleGivesTheRoundedSizeAndScalesContentAndOffset) {
    struct Case {
        int w, h;
        double s;
        int expectW, expectH;
    };
    // 333.33 and 233.33 go down; 1.5 rounds up.
    for (const Case c :
         {Case{1000, 700, 0.5, 500, 350}, Case{1000, 700, 1.0 / 3, 333, 233}, Case{3, 3, 0.5, 2, 2}}) {
        CMangaLayer& layer = Build(Layer32bpp, c.w, c.h);
        // With true as the third argument the store itself takes the scaled size; the stretch test
        // below passes false and keeps its 1000 x 700 store.
        ASSERT_TRUE(layer.Resample(c.s, c.s, true, nullptr));
        EXPECT_EQ(layer.Width(), c.expectW) << c.w << " x " << c.s;
        EXPECT_EQ(layer.Height(), c.expectH) << c.h << " x " << c.s;
    }

    for (TLayerType type : {Layer32bpp, Layer8bpp, Layer1bpp}) {
        CMangaLayer& layer = Build(type, 1000, 700);
        // All three stores are filled whatever the type, and the check below reads the one that
        // belongs to it.
        FillTiles(layer.img32, kRed, NRECT(100, 100, 200, 200));
        FillTiles(layer.img8, TBpp8{255}, NRECT(100, 100, 200, 200));
        FillTiles(layer.img1, TBpp1{1}, NRECT(100, 100, 200, 200));
        layer.SetOffset(-3, 7);
        ASSERT_TRUE(layer.Resample(0.5, 0.5, true, nullptr));
        // Offsets truncate toward zero: -1.5 gives -1.
        EXPECT_EQ(layer.OfsX(), -1);
        EXPECT_EQ(layer.OfsY(), 3);
        // The square covers 100 to 299 on both axes, so at half size it covers 50 to 149. The
        // points are its first and last pixel and the columns just outside, 49 and 150.
        for (auto [x, y, inside] :
             {std::tuple{50, 50, true}, {149, 149, true}, {49, 60, false}, {150, 60, false}}) {
            const bool ink = type == Layer32bpp  ? layer.img32.PixelGet(x, y) == kRed
                             : type == Layer8bpp ? layer.img8.PixelGet(x, y).v == 255
                                                 : layer.img1.PixelGet(x, y).v == 1;
            EXPECT_EQ(ink, inside) << type << " at " << x << ", " << y;
        }
        EXPECT_TRUE(layer.IsEdited());
    }
}

TEST_F(LayerGeometry, LayerStretchLaysThePictureAtTheOriginOfAStoreThatNeverShrinks) {
    CMangaLayer& layer = Build(Layer32bpp, 1000, 700);
    FillTiles(layer.img32, kRed, NRECT(100, 100, 200, 200));
    ASSERT_TRUE(layer.Resample(0.5, 0.5, false, nullptr));
    EXPECT_EQ(layer.Width(), 1000);
    EXPECT_EQ(layer.Height(), 700);
    EXPECT_EQ(layer.img32.PixelGet(60, 60), kRed);
    // This point was inside the square before the shrink, so it shows that the old pixels are gone
    // and not merely drawn over.
    EXPECT_EQ(layer.img32.PixelGet(200, 200).a, 0);
    EXPECT_EQ(layer.img32.AllocatedRectDetail(), NRECT(50, 50, 100, 100));

    // The second stretch starts from the shrunken picture, so the box at 50 with side 100 moves to
    // 100 with side 200. The store doubles its own 1000 x 700, not the 500 x 350 the picture had
    // shrunk to.
    ASSERT_TRUE(layer.Resample(2.0, 2.0, false, nullptr));
    EXPECT_EQ(layer.Width(), 2000);
    EXPECT_EQ(layer.Height(), 1400);
    EXPECT_EQ(layer.img32.AllocatedRectDetail(), NRECT(100, 100, 200, 200));
}

TEST_F(LayerGeometry, TrimCutsTheStoreOrMovesTheLayer) {
    CMangaLayer& layer = Build(Layer8bpp, 1000, 700);
    layer.SetOffset(10, 20);
    layer.img8.PixelSet(100, 40, TBpp8{200});
    const NRECT rect(100, 50, 400, 300);
    ASSERT_TRUE(layer.Trim(&rect, true));
    // The old store is drawn at (10 - 100, 20 - 50).
    EXPECT_EQ(layer.Width(), 400);
    EXPECT_EQ(layer.Height(), 300);
    EXPECT_EQ(layer.OfsX(), 0);
    EXPECT_EQ(layer.OfsY(), 0);
    EXPECT_EQ(layer.img8.PixelGet(10, 10).v, 200);
    EXPECT_EQ(layer.img8.AllocatedRectDetail(), NRECT(10, 10, 1, 1));

    // Without crop every pixel stays, 500 pixels off the canvas too.
    CMangaLayer& kept = Build(Layer8bpp, 1000, 700);
    kept.img8.PixelSet(20, 30, TBpp8{9});
    kept.img8.PixelSet(900, 600, TBpp8{7});
    ASSERT_TRUE(kept.Trim(&rect, false));
    // Reads by page position, so the check does not depend on how Trim divides the move between
    // the store and the offset.
    const auto pageValue = [&](int x, int y) {
        return kept.img8.PixelGet(x - kept.OfsX(), y - kept.OfsY()).v;
    };
    // The pixel ends up at (-80, -20), left of and above the page, and must still be readable.
    EXPECT_EQ(pageValue(20 - 100, 30 - 50), 9);
    EXPECT_EQ(pageValue(900 - 100, 600 - 50), 7);
}

TEST_F(LayerGeometry, RotateByARightAngleCopiesPixelsUnblended) {
    CMangaLayer& layer = Build(Layer32bpp, 64, 32);
    // A checker of two colours: any blending would make a third.
    const TBpp32 a{10, 20, 30, 255}, b{200, 100, 50, 255};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) layer.img32.PixelSet(x, y, (x + y) % 2 ? a : b);
    ASSERT_TRUE(layer.Rotate(std::numbers::pi / 2, true, nullptr));
    // The box is read back, not assumed, so only its swapped sides are fixed: 64 x 32 becomes 32 x
    // 64.
    const NRECT content = layer.img32.AllocatedRectDetail();
    EXPECT_EQ(content.width, 32);
    EXPECT_EQ(content.height, 64);
    for (int y = content.y; y < content.y + content.height; ++y)
        for (int x = content.x; x < content.x + content.width; ++x) {
            const TBpp32 p = layer.img32.PixelGet(x, y);
            ASSERT_TRUE(p == a || p == b) << x << ", " << y;
        }
}

TEST_F(LayerGeometry, RotateGrowsTheStoreAndKeepsTheCentre) {
    CMangaLayer& layer = Build(Layer8bpp, 100, 50);
    FillTiles(layer.img8, TBpp8{255}, NRECT(0, 0, 100, 50));
    ASSERT_TRUE(layer.Rotate(0.3, true, nullptr));
    // The turned box is 110.3 x 77.3; the store was 114 x 81, offset by (-7, -15), before the
    // layer went back on the page's grid.
    const NRECT content = layer.img8.AllocatedRectDetail();
    // The centre on the page is the offset plus the box start plus half the box. It began at (50,
    // 25) and may differ by a pixel because the box has whole-pixel edges.
    const double cx = layer.OfsX() + content.x + content.width / 2.0;
    const double cy = layer.OfsY() + content.y + content.height / 2.0;
    EXPECT_NEAR(cx, 50.0, 1.0);
    EXPECT_NEAR(cy, 25.0, 1.0);
    // The width is 100 * cos 0.3 + 50 * sin 0.3 = 95.53 + 14.78, and the height is 100 * sin 0.3 +
    // 50 * cos 0.3 = 29.55 + 47.77.
    EXPECT_NEAR(content.width, 110.3, 2.0);
    EXPECT_NEAR(content.height, 77.3, 2.0);
    // A multiple of 128 lines the layer's tiles up with the page's. The remainder is 0 for
    // negative multiples too, such as -128.
    EXPECT_EQ(layer.OfsX() % 128, 0);
    EXPECT_EQ(layer.OfsY() % 128, 0);
}

TEST_F(LayerGeometry, RotateLeavesLayersWithoutRasterPixelsAlone) {
    for (TLayerType type : {LayerText, LayerVector, LayerFolder, Layer64bpp}) {
        CMangaLayer& layer = Build(type, 100, 50);
        layer.tofsx = 5;
        layer.tofsy = 6;
        layer.SetOffset(3, 4);
        const int w = layer.Width(), h = layer.Height();
        // The call returns true even though nothing turns, so a caller cannot tell from the result
        // whether the layer was rotated.
        ASSERT_TRUE(layer.Rotate(0.3, true, nullptr));
        EXPECT_EQ(layer.Width(), w) << type;
        EXPECT_EQ(layer.Height(), h) << type;
        EXPECT_EQ(layer.OfsX(), 3) << type;
        EXPECT_EQ(layer.OfsY(), 4) << type;
        EXPECT_EQ(layer.tofsx, 5) << type;
        EXPECT_EQ(layer.tofsy, 6) << type;
    }
}

} // namespace
} // namespace kiln
