#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "tests/engine/page_builder.h"
#include "tests/engine/raster_fixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace kiln {
namespace {

using test::BuildStack;
using test::FillTiles;

// A red 20 x 20 picture material centred on (60, 60).
void AddRedPicture(CMangaLayer& layer) {
    CImage32 picture(20, 20);
    picture.Fill(Bpp32(0xFFFF0000));
    CMangaLayerOverlayProp prop;
    prop.x = 60;
    prop.y = 60;
    layer.materials.AddImg(picture, prop, true);
}

struct MergePage : ::testing::Test {
    // lower at index 0, upper at index 1, upper active.
    void Build(TLayerType lower, TLayerType upper) {
        BuildStack(page, {{lower, 0}, {upper, 1}});
        page.SetActive(1);
        page.edited = false;
    }
    CMangaLayer& Lower() { return *page.LayerAt(0); }
    CMangaLayer& Upper() { return *page.LayerAt(1); }
    CMangaEngine page{nullptr, nullptr};
};

TEST_F(MergePage, DepthPairsOpacityAndTheLowerBecomesActive) {
    // 8-bit red at opacity 128 onto 32-bit: red at half opacity.
    Build(Layer32bpp, Layer8bpp);
    Upper().prop.color = Bpp32(0xFFFF0000);
    Upper().prop.alpha = 128;
    Upper().img8.PixelSet(10, 10, TBpp8{255});
    page.MergeDownLayer();
    ASSERT_EQ(page.LayerCount(), 1);
    EXPECT_EQ(page.ActiveIndex(), 0);
    EXPECT_TRUE(page.edited);
    EXPECT_EQ(Lower().img32.PixelGet(10, 10).Word(), 0x80FF0000u);
    EXPECT_EQ(Lower().mip32.m_level[1]->PixelGet(5, 5).a, 0x80 / 4);

    // 1-bit onto 8-bit: full ink at any opacity.
    Build(Layer8bpp, Layer1bpp);
    Upper().prop.alpha = 10;
    Upper().img1.PixelSet(3, 4, TBpp1{1});
    page.MergeDownLayer(1);
    EXPECT_EQ(Lower().img8.PixelGet(3, 4).v, 255);
    EXPECT_EQ(Lower().img8.PixelGet(4, 4).v, 0);

    // 8-bit onto 8-bit at opacity 128, and the upper's offset counts.
    Build(Layer8bpp, Layer8bpp);
    Upper().prop.alpha = 128;
    Upper().prop.ofsx = -128;
    Upper().img8.PixelSet(130, 0, TBpp8{255});
    page.MergeDownLayer(1);
    EXPECT_EQ(Lower().img8.PixelGet(2, 0).v, 128);

    // An empty upper, or one lying wholly off the lower, still goes.
    for (TLayerType upper : {Layer8bpp, Layer32bpp, Layer1bpp}) {
        Build(upper == Layer1bpp ? Layer1bpp : Layer32bpp, upper);
        Upper().prop.ofsx = 5000;
        page.MergeDownLayer(1);
        EXPECT_EQ(page.LayerCount(), 1) << upper;
    }

    // 1-bit onto 1-bit.
    Build(Layer1bpp, Layer1bpp);
    Upper().img1.PixelSet(7, 7, TBpp1{1});
    page.MergeDownLayer(1);
    EXPECT_EQ(Lower().img1.PixelGet(7, 7).v, 1);
}

TEST_F(MergePage, StencilClippingAndEffectUppers) {
    // A stencil erases the lower outside its own pixels.
    Build(Layer32bpp, Layer32bpp);
    FillTiles(Lower().img32, Bpp32(0xFF0000FF), NRECT(0, 0, 256, 256));
    FillTiles(Upper().img32, Bpp32(0xFF000000), NRECT(0, 0, 64, 64));
    Upper().prop.masking = true;
    Upper().prop.maskingType = 1;
    page.MergeDownLayer(1);
    EXPECT_EQ(Lower().img32.PixelGet(10, 10).Word(), 0xFF0000FFu);
    EXPECT_EQ(Lower().img32.PixelGet(100, 100).a, 0);

    // A clipped upper paints only where the lower has pixels.
    Build(Layer32bpp, Layer32bpp);
    FillTiles(Lower().img32, Bpp32(0xFFFFFFFF), NRECT(0, 0, 128, 256));
    FillTiles(Upper().img32, Bpp32(0xFFFF0000), NRECT(0, 0, 256, 256));
    Upper().prop.clipping = true;
    page.MergeDownLayer(1);
    EXPECT_EQ(Lower().img32.PixelGet(10, 10).Word(), 0xFFFF0000u);
    EXPECT_EQ(Lower().img32.PixelGet(200, 10).a, 0);

    // An upper with the watercolour edge merges its edge picture onto a lower without one.
    Build(Layer32bpp, Layer32bpp);
    Upper().prop.effect = 1;
    Upper().img32.PixelSet(5, 5, Bpp32(0xFF00FF00));
    Upper().wcImage.PixelSet(5, 5, Bpp32(0xFF123456));
    page.MergeDownLayer(1);
    EXPECT_EQ(Lower().img32.PixelGet(5, 5).Word(), 0xFF123456u);
}

TEST_F(MergePage, MaterialsOfTheUpperAreNeverLost) {
    // Flattened onto a 32-bit lower from an 8-bit upper, as from a 32-bit one.
    for (TLayerType upper : {Layer8bpp, Layer32bpp}) {
        Build(Layer32bpp, upper);
        AddRedPicture(Upper());
        page.MergeDownLayer(1);
        EXPECT_EQ(Lower().img32.PixelGet(60, 60).Word(), 0xFFFF0000u) << upper;
    }
    // Moved into the list of an 8- or 1-bit lower, drawn where they were.
    for (TLayerType lower : {Layer8bpp, Layer1bpp}) {
        Build(lower, lower);
        AddRedPicture(Lower());
        AddRedPicture(Upper());
        page.MergeDownLayer(1);
        ASSERT_EQ(page.LayerCount(), 1);
        EXPECT_EQ(Lower().materials.materials.count(), 2) << lower;
        EXPECT_GT(Lower().materials.composite.PixelGet(60, 60).a, 0) << lower;
    }
}

TEST_F(MergePage, PairsThatCannotMergeKeepBothLayers) {
    for (auto [lower, upper] : {std::pair{Layer1bpp, Layer8bpp},
                                {Layer8bpp, Layer32bpp},
                                {Layer32bpp, LayerVector},
                                {LayerText, Layer32bpp}}) {
        Build(lower, upper);
        page.MergeDownLayer(1);
        EXPECT_EQ(page.LayerCount(), 2) << lower << " under " << upper;
        EXPECT_FALSE(page.edited);
    }
    Build(Layer32bpp, Layer32bpp);
    page.MergeDownLayer(0); // nothing below the bottom layer
    EXPECT_EQ(page.LayerCount(), 2);
}

TEST_F(MergePage, AFolderBecomesOneNormalLayerInItsPlace) {
    // bottom, then the folder (id 5, inside folder 9) with two members, then a top layer.
    BuildStack(page, {{Layer32bpp, 0},
                      {Layer32bpp, 1, 5},
                      {Layer8bpp, 2, 5},
                      {LayerFolder, 5, 9, L"Inks"},
                      {LayerFolder, 9, -1, L"Outer"}});
    page.LayerAt(1)->img32.PixelSet(20, 20, Bpp32(0xFF00FF00));
    page.LayerAt(2)->img8.PixelSet(30, 30, TBpp8{255});
    CImageTile32 expected;
    page.rasterPart->RasterizeFolder(&expected, page.LayerAt(3));
    page.SetActive(3);
    page.MergeFolder();

    ASSERT_EQ(page.LayerCount(), 3);
    CMangaLayer& merged = *page.LayerAt(1);
    EXPECT_EQ(page.ActiveLayer(), &merged);
    EXPECT_EQ(merged.type, Layer32bpp);
    EXPECT_EQ(merged.prop.name, L"Inks");
    EXPECT_EQ(merged.prop.mode, ModeNormal);
    EXPECT_EQ(merged.parentId, 9);
    EXPECT_EQ(merged.img32.PixelGet(20, 20).Word(), 0xFF00FF00u);
    EXPECT_EQ(merged.img32.PixelGet(30, 30).Word(), 0xFF000000u);
    EXPECT_EQ(merged.img32.AllocatedRectDetail(), expected.AllocatedRectDetail());
}

} // namespace
} // namespace kiln
