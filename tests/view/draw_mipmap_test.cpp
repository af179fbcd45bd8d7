/*
 * Checks which mip level a view is drawn from, how visibility and clipping act on layers, and that
 * thumbnails and view caches leave the page's previews as they were. The drawing tests paint
 * layers in plain colours, call OnUpdate so that the smaller levels follow, draw into an image and
 * read single pixels back. The last two tests use pages of their own, fill a preview with green as
 * a marker and look for it after the call.
 */
#include "core/engine/manga_layer.h"
#include "core/view/draw_mipmap.h"

#include "core/view/manga_view.h"
#include "engine/page_builder.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

const TBpp32 kRed = Bpp32(0xFFFF0000);
const TBpp32 kGreen = Bpp32(0xFF00FF00);
const TBpp32 kBlue = Bpp32(0xFF0000FF);

// A 512 x 512 page with one red 32-bit layer whose level 2 is marked green, so that a drawing
// shows which level it took.
class DrawMipmapTest : public ::testing::Test {
protected:
    // The order matters: OnUpdate derives the levels from the red image, so level 2 can be marked
    // green only after it. The checkerboard is off so that uncovered places show a plain blue.
    void SetUp() override {
        test::BuildStack(page, {{Layer32bpp, 1}}, 512, 512);
        page.checkerBG = false;
        page.bgColor = kBlue;
        CMangaLayer* layer = page.LayerAt(0);
        layer->img32.Fill(kRed);
        layer->OnUpdate();
        layer->mip32.m_level[2]->Fill(kGreen);
        view.Initialize(&page);
    }
    CMangaEngine page{nullptr, nullptr};
    CMangaView view;
};

TEST_F(DrawMipmapTest, OnlyPowerOfTwoScalesDrawLayers) {
    struct Case {
        // 0.25 is two halvings and takes the green level 2, while 0.5 takes the red level 1. 0.3
        // is no power of two, so no layer is drawn; at 1/256 the page would be just 2 pixels wide,
        // and blue is expected there too.
        double z;
        TBpp32 expected;
    } cases[] = {{0.25, kGreen}, {0.3, kBlue}, {0.5, kRed}, {1.0 / 256, kBlue}};
    for (const Case& c : cases) {
        CImage32 out;
        out.Resize(100, 100);
        DrawMipmap(&view, &out, c.z, kBlue);
        EXPECT_EQ(out.CacheMT(0, 10)[10].Word(), c.expected.Word()) << c.z;
    }
}

TEST_F(DrawMipmapTest, HiddenFolderHidesItsMembers) {
    // Replaces the fixture's stack, so the green level is gone. The second entry is a member of
    // folder 1, and at 0.125 the 512-pixel page fills the 64-pixel image exactly.
    test::BuildStack(page, {{LayerFolder, 1}, {Layer32bpp, 2, 1}}, 512, 512);
    page.checkerBG = false;
    page.LayerAt(0)->prop.visible = false;
    page.LayerAt(1)->img32.Fill(kRed);
    page.LayerAt(1)->OnUpdate();
    CImage32 out;
    out.Resize(64, 64);
    DrawMipmap(&view, &out, 0.125, kBlue);
    EXPECT_EQ(out.CacheMT(0, 5)[5].Word(), kBlue.Word());
    // No OnUpdate follows: the folder's visibility is read when drawing and is not baked into the
    // levels.
    page.LayerAt(0)->prop.visible = true;
    DrawMipmap(&view, &out, 0.125, kBlue);
    EXPECT_EQ(out.CacheMT(0, 5)[5].Word(), kRed.Word());
}

TEST_F(DrawMipmapTest, ClippedLayerShowsOnlyWhereItsBaseHasPixels) {
    test::BuildStack(page, {{Layer32bpp, 1}, {Layer32bpp, 2}}, 512, 512);
    page.checkerBG = false;
    CMangaLayer* base = page.LayerAt(0);
    // Only the left half of the base gets pixels. At scale 0.5 the border falls on column 128, so
    // column 50 (page x 100) lies over the base and column 200 (page x 400) beside it.
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 256; ++x) base->img32.PixelSet(x, y, kRed);
    base->OnUpdate();
    CMangaLayer* clipped = page.LayerAt(1);
    clipped->img32.Fill(kGreen);
    clipped->prop.clipping = true;
    clipped->OnUpdate();
    CImage32 out;
    out.Resize(256, 256);
    DrawMipmap(&view, &out, 0.5, kBlue);
    EXPECT_EQ(out.CacheMT(0, 100)[50].Word(), kGreen.Word());
    EXPECT_EQ(out.CacheMT(0, 100)[200].Word(), kBlue.Word());
    // Not clipped, the layer covers the page.
    clipped->prop.clipping = false;
    DrawMipmap(&view, &out, 0.5, kBlue);
    EXPECT_EQ(out.CacheMT(0, 100)[200].Word(), kGreen.Word());
}

// The page is transparent and has its checkerboard on, yet the thumbnail must come out white. The
// size gives a scale of 0.256, which is no power of two, so this path is not bound to the scales
// that DrawMipmap accepts.
TEST(DrawThumbnailTest, TransparentPageIsWhiteAndPreviewsSurvive) {
    CMangaEngine page{nullptr, nullptr};
    test::BuildStack(page, {{Layer32bpp, 1}}, 1000, 500);
    page.checkerBG = true;
    page.ResizePreview(120, 60);
    page.previewImage.Fill(kGreen);
    const double scale = page.previewScale;
    CImage32 thumb;
    thumb.Resize(256, 128);
    DrawThumbnail(&page, &thumb);
    EXPECT_EQ(thumb.CacheMT(0, 64)[128].Word(), 0xFFFFFFFFu);
    EXPECT_EQ(page.previewImage.width, 120);
    EXPECT_EQ(page.previewImage.CacheMT(0, 0)[0].Word(), kGreen.Word());
    // Compared exactly, so the scale must come back as the same value, not merely a close one.
    EXPECT_EQ(page.previewScale, scale);
}

TEST(GetViewCacheTest, FitsByHalvingAndRestoresThePreviews) {
    CMangaEngine page{nullptr, nullptr};
    page.Initialize(4000, 3000);
    page.checkerBG = true;
    page.ResizePreview(200, 150);
    page.previewPage.Fill(kGreen);
    CMangaView view;
    view.Initialize(&page);
    CImage32 out;
    double scale = 0;
    // 4000 x 3000 is halved until it fits 500 x 500: 2000 x 1500, 1000 x 750, then 500 x 375,
    // which is three halvings and a scale of 0.125. The empty image is sized by the call.
    GetViewCache(&view, out, 500, 500, &scale);
    EXPECT_EQ(scale, 0.125);
    EXPECT_EQ(out.width, 500);
    EXPECT_EQ(out.height, 375);
    EXPECT_EQ(out.CacheMT(0, 100)[100].Word(), 0xFFF0F0F0u);
    EXPECT_EQ(page.previewImage.width, 200);
    EXPECT_EQ(page.previewPage.CacheMT(0, 0)[0].Word(), kGreen.Word());

    CImage32 tiny;
    tiny.Resize(3, 3);
    // A request for 1 x 1 leaves the image at the 3 pixels it had.
    GetViewCache(&view, tiny, 1, 1, &scale);
    EXPECT_EQ(tiny.width, 3);
}

} // namespace
} // namespace kiln
