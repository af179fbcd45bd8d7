/*
 * Checks that the images derived from a layer's pixel store (mipmap levels, colour and grey
 * thumbnails, edge images) follow the store. The tests write pixels straight into the store, which
 * leaves the derived images stale, then call one of the update forms and read the results. Which
 * store and which thumbnail take part depends on the layer type, so the type is set before the
 * layer is sized or updated.
 */
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tile_count.h"

#include "engine/engine_fakes.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Puts a layer on a 1000 x 1000 page whose settings give the thumbnail side.
struct LayerOnPage : ::testing::Test {
    explicit LayerOnPage(int thumbSide = 36) : settings(thumbSide) {
        page.width = 1000;
        page.height = 1000;
        layer.page = &page;
    }
    // Can be called again within a test to turn the same layer to another depth. Clearing the
    // thumbnail last means that a pixel found in it later was drawn by the update under test.
    void Make(TLayerType type, int w, int h) {
        layer.type = type;
        layer.Initialize(w, h);
        layer.ResizeThumb();
        layer.ClearThumb();
    }
    test::FakeSystem settings;
    // Declared after settings, whose address it takes, so settings is built first and destroyed
    // last; the layer, which points to the page, follows for the same reason.
    CMangaCore page{nullptr, &settings};
    CMangaLayer layer;
};

// A side of 64 puts the limit at 128 pixels: a width of 300 halves to 150, which is enough, while
// the next level would be about 75.
struct LargeThumbs : LayerOnPage {
    LargeThumbs() : LayerOnPage(64) {}
};

TEST_F(LargeThumbs, LargeLayersAreReadFromTheirDeepestLevelTwiceTheThumbnailsSize) {
    // Each level holds a colour of its own, so the thumbnail tells which it read: the 64-wide
    // thumbnail of a 2000-wide layer from level 3 (250 wide; level 4 is 126), of a 300-wide one
    // from level 1 (150 wide), of a 200-wide one from the pixels.
    for (const auto& [width, level] : {std::pair{2000, 3}, {300, 1}, {200, 0}}) {
        Make(Layer32bpp, width, 100);
        EXPECT_EQ(layer.thumb.width, 64);
        layer.img32.Fill(Bpp32(0xFF000000));
        for (int i = 1; i <= kMipmapLevels; ++i)
            layer.mip32.m_level[i]->Fill(Bpp32(0xFF000000u | uint32_t(i)));
        layer.UpdateThumb();
        EXPECT_EQ(layer.thumb.PixelGet(10, 1).Word(), 0xFF000000u | uint32_t(level)) << width;
    }
    // 1-bit layers draw their coverage into the grey thumbnail, from the bits while no level is
    // twice its size.
    Make(Layer1bpp, 200, 200);
    layer.img1.Fill(Bpp1(1));
    layer.UpdateThumb();
    EXPECT_EQ(layer.thumb8.PixelGet(30, 30).v, 255);
    // Make cleared the colour thumbnail, and the 1-bit update leaves it that way.
    EXPECT_EQ(layer.thumb.PixelGet(30, 30).Word(), 0u);
}

TEST_F(LayerOnPage, ThumbnailsFitTheSettingsSquareByTheLayersAspect) {
    Make(Layer8bpp, 1000, 500);
    EXPECT_EQ(layer.thumb.width, 36);
    EXPECT_EQ(layer.thumb.height, 18);
    EXPECT_EQ(layer.thumb8.height, 18);
    layer.type = LayerText;
    // A text layer takes its size from the 32-bit store: 100 x 400 scales by 36 / 400 to 9 x 36.
    layer.img32.Resize(100, 400);
    layer.ResizeThumb();
    EXPECT_EQ(layer.thumb.width, 9);
    EXPECT_EQ(layer.thumb.height, 36);
    CMangaLayer alone; // no page: the default square
    alone.Initialize(50, 50);
    alone.ResizeThumb();
    EXPECT_EQ(alone.thumb.width, 36);
}

TEST_F(LayerOnPage, BrushStepsRefreshMipmapsAndTheStrokeEndTheThumbnail) {
    Make(Layer32bpp, 1000, 1000);
    CFillInfo<TBpp32> fill;
    fill.color = Bpp32(0xFF00C000);
    layer.img32.Fill(&fill, 256, 256, 256, 256);
    // A brush step refreshes the levels only. The thumbnail waits for OnUpdateBrushClose, so it is
    // still empty at 12, 12 after this call.
    layer.OnUpdateBrush(256, 256, 256, 256);
    for (int i = 1; i <= kMipmapLevels; ++i)
        EXPECT_EQ(layer.mip32.m_level[i]->PixelGet(350 >> i, 350 >> i).Word(), 0xFF00C000u) << "level " << i;
    EXPECT_EQ(layer.thumb.PixelGet(12, 12).Word(), 0u);
    layer.OnUpdateBrushClose(256, 256, 256, 256);
    // One thumbnail pixel covers about 27.8 layer pixels, so pixel 12 starts near 333, inside the
    // filled 256 to 511, and pixel 2 near 56, outside it.
    EXPECT_EQ(layer.thumb.PixelGet(12, 12).Word(), 0xFF00C000u);
    EXPECT_EQ(layer.thumb.PixelGet(2, 2).Word(), 0u);
}

TEST_F(LayerOnPage, RectangleUpdatesOfEachDepth) {
    Make(Layer8bpp, 1000, 1000);
    CFillInfo<TBpp8> fill;
    fill.color = Bpp8(200);
    layer.img8.Fill(&fill, 512, 256, 128, 128);
    layer.OnUpdate(520, 260, 2, 1); // aligned to the tile
    // The 2 x 1 rectangle grows to the tile at 512, 256. Level pixel 319, 191 covers layer pixels
    // 638 to 639 and 382 to 383, the last corner of that tile.
    EXPECT_EQ(layer.mip8.m_level[1]->PixelGet(319, 191).v, 200);
    EXPECT_NEAR(layer.thumb8.PixelGet(20, 11).v, 200, 1); // edge weights round down
    EXPECT_EQ(layer.thumb.PixelGet(20, 11).Word(), 0u);

    Make(Layer1bpp, 1000, 1000);
    layer.img1.PixelSet(700, 40, Bpp1(1));
    layer.img1.PixelSet(701, 41, Bpp1(1));
    layer.OnUpdate(700, 40, 2, 2);
    // Two of the four bits under the level 1 pixel are set, half of 255 rounded up to 128. Level 2
    // has two of sixteen, which gives 32.
    EXPECT_EQ(layer.mip1.m_level[1]->PixelGet(350, 20).v, 128);
    EXPECT_EQ(layer.mip1.m_level[2]->PixelGet(175, 10).v, 32);
    // The brush form on 1-bit layers updates every level of exactly its rectangle.
    layer.img1.PixelSet(100, 900, Bpp1(1));
    layer.OnUpdateBrush(100, 900, 1, 1);
    // One bit of four gives a quarter of 255, 64.
    EXPECT_EQ(layer.mip1.m_level[1]->PixelGet(50, 450).v, 64);
}

TEST_F(LayerOnPage, WholeUpdatesTurnUniformLevelTilesFlat) {
    Make(Layer32bpp, 1000, 1000);
    CFillInfo<TBpp32> fill;
    fill.color = Bpp32(0xFF804020);
    layer.img32.Fill(&fill, 0, 0, 512, 512);
    layer.img32.PixelSet(900, 900, Bpp32(0xFF000000));
    layer.OnUpdate();
    EXPECT_EQ(layer.mip32.m_level[1]->PixelGet(100, 100).Word(), 0xFF804020u);
    // The filled 512 x 512 corner is 256 x 256 in level 1, so tiles 0 and 1 are uniform and need
    // no storage, yet still read as the colour. The black pixel at 900 lands at 450, in tile 3,
    // which must keep its pixels.
    EXPECT_EQ(layer.mip32.m_level[1]->Tile(0, 0), nullptr);
    EXPECT_EQ(layer.mip32.m_level[1]->Tile(1, 1), nullptr);
    EXPECT_NE(layer.mip32.m_level[1]->Tile(3, 3), nullptr);
    EXPECT_EQ(layer.thumb.PixelGet(5, 5).Word(), 0xFF804020u);
}

TEST_F(LayerOnPage, ClearedLayersEmptyTheirDerivedImages) {
    Make(Layer32bpp, 1000, 1000);
    layer.prop.effect = 1;
    layer.img32.PixelSet(10, 10, Bpp32(0xFF000000));
    layer.wcImage.PixelSet(10, 10, Bpp32(0xFF000000));
    layer.OnUpdate();
    layer.navi.Fill(Bpp32(0xFFFFFFFF));
    // Without content here the zero counts below would prove nothing.
    ASSERT_GT(MipmapTileCount(layer.mip32), 0u);
    layer.img32.Clear();
    layer.OnUpdateClear();
    EXPECT_EQ(MipmapTileCount(layer.mip32), 0u);
    EXPECT_EQ(AllocatedTileCount(layer.wcImage), 0u);
    EXPECT_EQ(layer.thumb.PixelGet(0, 0).Word(), 0u);
    EXPECT_EQ(layer.navi.PixelGet(0, 0).Word(), 0u);
}

TEST_F(LayerOnPage, WithoutTheEffectTheEdgeImagesStayEmpty) {
    Make(Layer32bpp, 500, 500);
    // Stale pixels are planted in the edge images; with the effect off, even a small brush step
    // has to remove them.
    layer.wcEdge.PixelSet(1, 1, Bpp8(9));
    layer.wcImage.PixelSet(1, 1, Bpp32(9));
    layer.wcMip.m_level[1]->PixelSet(1, 1, Bpp32(9));
    layer.OnUpdateBrush(0, 0, 10, 10);
    EXPECT_EQ(layer.wcEdge.PixelGet(1, 1).v, 0);
    EXPECT_EQ(layer.wcImage.PixelGet(1, 1).Word(), 0u);
    EXPECT_EQ(layer.wcMip.m_level[1]->PixelGet(1, 1).Word(), 0u);
}

TEST_F(LayerOnPage, UpdateTextStoresTheRenderedImage) {
    Make(LayerText, 1000, 1000);
    layer.tofsx = 40;
    layer.tofsy = 50;
    CImage32 rendered(300, 120);
    rendered.Fill(Bpp32(0));
    // Rows 0 to 59 are opaque and the rest empty, so the checks at rows 59 and 60 catch an image
    // shifted by one.
    rendered.Fill(0, 0, 300, 60, Bpp32(0xFF000000));
    UpdateText(&layer, rendered);
    EXPECT_EQ(layer.Width(), 300);
    EXPECT_EQ(layer.Height(), 120);
    EXPECT_EQ(layer.img32.PixelGet(299, 59).Word(), 0xFF000000u);
    EXPECT_EQ(layer.img32.PixelGet(299, 60).Word(), 0u);
    EXPECT_EQ(layer.mip32.m_level[1]->Width(), 150);
    EXPECT_EQ(layer.mip32.m_level[2]->PixelGet(10, 5).Word(), 0xFF000000u);
    EXPECT_EQ(layer.thumb.width, 36);
    // 36 * 120 / 300 is 14.4, cut to 14.
    EXPECT_EQ(layer.thumb.height, 14);
    EXPECT_EQ(layer.thumb.PixelGet(10, 2).Word(), 0xFF000000u);
    EXPECT_EQ(layer.tofsx, 40);
    EXPECT_EQ(layer.tofsy, 50);
    // A smaller text replaces every pixel of the old one.
    CImage32 shorter(20, 10);
    shorter.Fill(Bpp32(0));
    UpdateText(&layer, shorter);
    EXPECT_EQ(layer.Width(), 20);
    EXPECT_EQ(layer.img32.PixelGet(5, 5).Word(), 0u);
}

TEST(LayerWithoutSize, RefreshesDrawNoThumbnail) {
    // Stores of 0 x 0 have no scale to draw a thumbnail by.
    CMangaLayer layer;
    // Marked with a colour so that drawing or clearing would show.
    layer.thumb.Fill(Bpp32(0xFF0000FF));
    for (TLayerType type : {Layer32bpp, Layer8bpp, Layer1bpp, LayerText}) {
        layer.type = type;
        layer.OnUpdate();
        layer.OnUpdate(0, 0, 10, 10);
    }
    EXPECT_EQ(layer.thumb.PixelGet(0, 0).Word(), 0xFF0000FFu);
}

TEST_F(LayerOnPage, AfterResizeFollowsTheNewStoreSize) {
    Make(Layer8bpp, 1000, 1000);
    layer.img8.Resize(640, 480);
    layer.img8.PixelSet(639, 479, Bpp8(255));
    // The caller resizes the store first; AfterResize then fits levels, edge image and thumbnail
    // to it and redraws them. The single pixel in the last corner must reach the last pixel of
    // level 1.
    layer.AfterResize(640, 480);
    EXPECT_EQ(layer.mip8.m_level[1]->Width(), 320);
    EXPECT_EQ(layer.wcEdge.Width(), 640);
    EXPECT_EQ(layer.thumb8.height, 27);
    EXPECT_NE(layer.mip8.m_level[1]->PixelGet(319, 239).v, 0);
    // A folder keeps the page size.
    layer.type = LayerFolder;
    layer.AfterResize(640, 480);
    EXPECT_EQ(layer.Width(), 1000);
}

} // namespace
} // namespace kiln
