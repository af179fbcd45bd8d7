// Vector layers as pixels: composited band by band on the worker pool (each band with outlines
// and row buffers of its own) against the same bands drawn one after another and against the
// layer's own whole-page render; the banded tile render; the layer-wide rotating drag and
// resample; the navigator and thumbnail refresh.
#include "core/base/parallel.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "core/engine/raster_fast.h"

#include "engine/engine_fakes.h"
#include "engine/raster_fixture.h"
#include "image/tile_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kiln {
namespace {

using namespace test;

// Holds the page and the scene setup that the tests share. The page starts without a size, so each
// test calls Initialize, directly or through BuildEveryKind, before adding layers.
class VectorLayerRenderTest : public ::testing::Test {
protected:
    // The threading switch outlives a test, and one test turns it off. Turning it on here restores
    // it even when that test stops early.
    void TearDown() override { NSetMultiThread(true); }

    // The object is created inside the layer's own list and tied to the page before the caller
    // gives it a shape.
    CMangaVector* Add(CMangaLayer* layer) {
        CMangaVector* object = layer->vectors.add();
        object->SetParent(&page);
        return object;
    }

    // A 700 x 600 page with one vector layer holding an object of every kind, spread over
    // band and window edges (rows 128, 256, ...; column 512).
    CMangaLayer* BuildEveryKind() {
        page.Initialize(700, 600);
        page.SetDpi(300);
        CMangaLayer* layer = AddLayer(page, LayerVector, 1);
        layer->prop.aa = AAEach;
        // Anti-aliasing is set object by object, so the scene mixes smooth and hard edges within
        // one layer.
        const auto colour = [](CMangaVector* v, uint32_t c, uint8_t a, bool aa) {
            v->m_prop.m_color = Bpp32(c);
            v->m_prop.m_alpha = a;
            v->m_prop.m_aa = aa;
        };
        CMangaVector* v = Add(layer);
        // Rows 100 to 159 cross the band edge at 128, and columns 20 to 619 cross the window edge
        // at 512.
        v->SetRect(20, 100, 600, 60);
        colour(v, 0xff102030, 128, true);
        v = Add(layer);
        v->SetRect(480, 200, 90, 90);
        v->m_prop.m_round = true;
        v->m_prop.m_roundRate = 0.3;
        colour(v, 0xffa00000, 255, true);
        v = Add(layer);
        v->SetEllipse(100, 230, 300, 120);
        colour(v, 0xff00a000, 200, true);
        v = Add(layer);
        EXPECT_TRUE(v->SetPolygon({{30, 20}, {650, 140}, {300, 500}}, false, 1.0));
        colour(v, 0xff0000c0, 90, false);
        v = Add(layer);
        EXPECT_TRUE(v->SetLine({{10, 590}, {690, 300}, {500, 10}}, false, 1.0, 7));
        colour(v, 0xff404040, 255, true);
        v = Add(layer);
        EXPECT_TRUE(v->SetStroke({{40, 400, 0.2}, {300, 380, 1.0}, {600, 520, 0.5}}, 16, 0.2, true));
        colour(v, 0xff800080, 255, true);
        v = Add(layer);
        EXPECT_TRUE(v->SetFrame({{200, 110}, {560, 120}, {540, 400}, {210, 380}}, 5));
        colour(v, 0xff000000, 255, true);
        v = Add(layer);
        v->SetFrameRect(400, 20, 250, 250, 4);
        colour(v, 0xff000000, 255, true);
        // Each pixel's colour encodes its place as x * 1000 + y, so a rendered pixel tells which
        // source pixel it came from. The largest value, 149149, fits in the 24 colour bits and
        // leaves the alpha alone.
        CImage32 picture32(150, 150);
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 150; ++x)
                picture32.PixelSet(x, y, Bpp32(0xff000000u | uint32_t(x * 1000 + y)));
        v = Add(layer);
        EXPECT_TRUE(v->SetImg32(&picture32, VectorImage));
        v->SetOffset(450, 380);
        v->m_prop.m_zoomX = 0.7;
        v->m_prop.m_dpi = 300;
        colour(v, 0xff000000, 200, false);
        CImage8 picture8(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) picture8.PixelSet(x, y, Bpp8(uint8_t(x * 4)));
        v = Add(layer);
        EXPECT_TRUE(v->SetImg8(&picture8, VectorImage));
        // The picture starts 20 pixels left of the page, so its first copy has to be clipped.
        v->SetOffset(-20, 240);
        v->m_prop.m_repeatX = 3;
        v->m_prop.m_dpi = 300;
        colour(v, 0xff3060c0, 255, false);
        // A checkerboard of 5-pixel squares: pixel (7, 3) gives 1 + 0, which is set, and (7, 8)
        // gives 1 + 1, which is clear.
        CImage1 picture1(40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) picture1.PixelSet(x, y, TBpp1{uint8_t((x / 5 + y / 5) & 1)});
        v = Add(layer);
        EXPECT_TRUE(v->SetImg1(&picture1, VectorText));
        v->SetOffset(500, 500);
        colour(v, 0xffc08000, 255, false);
        v = Add(layer);
        v->SetComic(L"guide");
        colour(v, 0xff000000, 255, true);
        v = Add(layer);
        v->Set3D(L"scene");
        v->m_box = NRECT(100, 100, 200, 200);
        v = Add(layer);
        // This one covers the whole page but is hidden. If a render path ignored the flag, it
        // would reach every pixel, including those checked by value.
        v->SetRect(0, 0, 700, 600);
        v->m_prop.m_visible = false;
        return layer;
    }

    CMangaEngine page{nullptr, nullptr};
    Scene3DInstalled scenes;
};

// Returns the largest difference in any channel of any pixel, alpha included. The loops follow the
// size of b, so a must be at least as large.
int MaxChannelDifference(const CImageTile32& a, const CImage32& b) {
    int most = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const TBpp32 p = a.PixelGet(x, y), q = b.PixelGet(x, y);
            for (int d : {p.b - q.b, p.g - q.g, p.r - q.r, p.a - q.a}) most = std::max(most, std::abs(d));
        }
    return most;
}

TEST_F(VectorLayerRenderTest, BandsOnTheWorkerPoolMatchSerialBandsAndTheWholePageRender) {
    CMangaLayer* layer = BuildEveryKind();
    CRasterizeOption option = Transparent();
    CImageTile32 pooled, serial;
    pooled.Resize(page.width, page.height);
    serial.Resize(page.width, page.height);
    // The two renders share page and option and differ only in the threading switch. They must
    // agree exactly, since bands that shared any working state would show up as differing pixels.
    NSetMultiThread(true);
    EXPECT_TRUE(RasterizeFast(&pooled, nullptr, &page, &option, nullptr));
    NSetMultiThread(false);
    EXPECT_TRUE(RasterizeFast(&serial, nullptr, &page, &option, nullptr));
    EXPECT_TRUE(SamePixels(pooled, serial));

    // The layer's own render of the whole page at once: the band windows add only the
    // rounding of blending onto a transparent window.
    CImage32 whole(page.width, page.height);
    // Objects are blended onto what the image already holds, so it has to start transparent to be
    // comparable with the bands.
    whole.Fill(TBpp32{});
    layer->RenderObjects(&whole);
    EXPECT_LE(MaxChannelDifference(pooled, whole), 1);
    EXPECT_EQ(pooled.PixelGet(25, 105).a, 128); // the half-opaque rectangle
    // 0xc8 is the picture's alpha of 200. Page pixel (452, 382) lies 2 right and 2 down from its
    // offset (450, 380); 2 / 0.7 is 2.86, still source column 2, hence the colour 2 * 1000 + 2.
    EXPECT_EQ(pooled.PixelGet(452, 382).Word(), 0xc8000000u | (2 * 1000 + 2)) << "picture";
}

TEST_F(VectorLayerRenderTest, CompositedByTheLayersRoleWithoutItsOffset) {
    page.Initialize(300, 200);
    CMangaLayer* layer = AddLayer(page, LayerVector, 1);
    Add(layer)->SetRect(10, 10, 50, 50);
    layer->vectors[0]->m_prop.m_color = kRed;
    // An offset belongs to raster stores; objects sit on the page.
    layer->SetOffset(-128, 0);
    layer->prop.alpha = 128;
    // Shifted by -128 the rectangle would leave the page and (30, 30) would be white, so a
    // half-red pixel here proves that the offset is ignored.
    const TBpp32 half = Slice(page).PixelGet(30, 30);
    EXPECT_EQ(half.r, 255);
    // Red at alpha 128 over white leaves 255 * 127 / 255 = 127 of the green, give or take
    // rounding.
    EXPECT_NEAR(half.g, 127, 1);
    EXPECT_EQ(Slice(page).PixelGet(100, 30), kWhite);
    layer->prop.visible = false;
    EXPECT_EQ(Slice(page).PixelGet(30, 30), kWhite);
}

TEST_F(VectorLayerRenderTest, ScreenFormKeepsTheComicGuidesBlueFrames) {
    // The professional guide on its own page size; band 4 holds the top of the bleed and of
    // the finished frame.
    page.Initialize(6400, 8600);
    page.SetDpi(600);
    CMangaLayer* layer = AddLayer(page, LayerVector, 1);
    CMangaVector* guide = Add(layer);
    guide->SetComic(L"guide");
    InitComicTemplatePro(&guide->m_prop.m_comic);
    // Renders one band and counts two sorts of pixel: those whose blue exceeds red by more than
    // 40, which also catches softened blue lines, and those that are exactly opaque black.
    const auto bluish = [&](CRasterizeOption option) {
        CImage32 band(6400, 128);
        // Bands are 128 rows high, so band 4 covers page rows 512 to 639.
        page.rasterPart->RasterizeSlice(&band, &option, 4, 0);
        int blue = 0, black = 0;
        for (int y = 0; y < band.height; ++y)
            for (int x = 0; x < band.width; ++x) {
                const TBpp32 p = band.PixelGet(x, y);
                blue += p.b > p.r + 40;
                black += p.Word() == 0xff000000u;
            }
        return std::pair(blue, black);
    };
    // The default option stands for output and must show no blue. The black count guards against
    // passing on an empty band.
    CRasterizeOption output;
    const auto [outputBlue, outputBlack] = bluish(output);
    EXPECT_EQ(outputBlue, 0);
    EXPECT_GT(outputBlack, 0) << "the crop marks stay";
    CRasterizeOption screen;
    screen.screen = true;
    EXPECT_GT(bluish(screen).first, 0);
}

TEST_F(VectorLayerRenderTest, NoTextLeavesTextObjectsOut) {
    page.Initialize(100, 100);
    CMangaLayer* layer = AddLayer(page, LayerVector, 1);
    CImage32 picture(20, 20);
    picture.Fill(kBlue);
    ASSERT_TRUE(Add(layer)->SetImg32(&picture, VectorText));
    CRasterizeOption option;
    // Drawn first with text allowed: this proves that the object does cover (5, 5), so the white
    // found below can only come from noText.
    EXPECT_EQ(Slice(page, option).PixelGet(5, 5), kBlue);
    option.noText = true;
    EXPECT_EQ(Slice(page, option).PixelGet(5, 5), kWhite);
}

TEST_F(VectorLayerRenderTest, TileRenderGoesBy256RowBands) {
    page.Initialize(300, 1000);
    CMangaLayer* layer = AddLayer(page, LayerVector, 1);
    CMangaVector* rect = Add(layer);
    rect->SetRect(0, 250, 300, 520); // crosses the band edges at 256, 512 and 768
    rect->m_prop.m_color = kRed;
    CImageTile32 tile;
    tile.Resize(300, 1000);
    EXPECT_TRUE(layer->RenderObjects(tile, nullptr));
    // The rectangle covers rows 250 to 769. The rows tested are its first and last and those
    // beside the band edges at 256 and 512, where a gap or a shift between bands would show.
    for (int y : {250, 255, 256, 511, 512, 769}) EXPECT_EQ(tile.PixelGet(50, y), kRed) << y;
    for (int y : {249, 770}) EXPECT_EQ(tile.PixelGet(50, y).a, 0) << y;
    // Uniform tiles are left flat, empty ones unallocated.
    EXPECT_EQ(tile.Tile(0, 3), nullptr);
    // Tiles are 128 rows high, so tile row 3 spans rows 384 to 511, wholly inside the rectangle.
    // It keeps its colour as a flat value without pixel storage.
    EXPECT_EQ(tile.Flat(0, 3), kRed);
    EXPECT_EQ(tile.Tile(0, 7), nullptr);
}

TEST_F(VectorLayerRenderTest, RotatingDragAndResampleReachTheChosenObjects) {
    page.Initialize(400, 400);
    CMangaLayer* layer = AddLayer(page, LayerVector, 1);
    ASSERT_TRUE(Add(layer)->SetPolygon({{100, 100}, {200, 100}, {200, 200}}, false, 1.0));
    ASSERT_TRUE(Add(layer)->SetPolygon({{100, 100}, {200, 100}, {200, 200}}, false, 1.0));
    layer->vectors.set_selected(0, true);
    layer->vectors.set_selected(1, false);
    // Two quarter turns about (100, 100) must add up to a half turn: vertex 1 goes from (200, 100)
    // to (0, 100), and m_rotating reaches pi.
    layer->AddRoting(std::acos(-1.0) / 2, 100, 100);
    layer->AddRoting(std::acos(-1.0) / 2, 100, 100);
    EXPECT_NEAR(layer->vectors[0]->m_vertex[1].x, 0, 1e-9);
    EXPECT_NEAR(layer->vectors[0]->m_vertex[1].y, 100, 1e-9);
    EXPECT_DOUBLE_EQ(layer->vectors[0]->m_rotating, std::acos(-1.0));
    // The unselected object is compared exactly, because it must not have been touched at all; the
    // turned one needs a tolerance for the rounding of sine and cosine.
    EXPECT_EQ(layer->vectors[1]->m_vertex[1], CVector2<double>(200, 100));
    EXPECT_EQ(layer->vectors[1]->m_rotating, 0.0);

    // With true as the third argument only selected objects are scaled, so object 1 keeps (200,
    // 200).
    layer->ResampleVector(0.5, 2, true, false);
    EXPECT_NEAR(layer->vectors[0]->m_vertex[2].y, 0, 1e-9);
    EXPECT_EQ(layer->vectors[1]->m_vertex[2], CVector2<double>(200, 200));
    // With false the selection is ignored. Scaling is about the page origin, so (200, 200) halves
    // to (100, 100).
    layer->ResampleVector(0.5, 0.5, false, false);
    EXPECT_EQ(layer->vectors[1]->m_vertex[2], CVector2<double>(100, 100));
}

TEST_F(VectorLayerRenderTest, UpdatesRedrawTheNavigatorAndThumbnail) {
    page.Initialize(400, 200);
    CMangaLayer* layer = AddLayer(page, LayerVector, 1);
    // The preview is a quarter of the page's size, so the rectangle's columns 0 to 199 become
    // navigator columns 0 to 49: column 10 is inside and column 60 outside.
    page.ResizePreview(100, 50);
    ASSERT_EQ(layer->navi.width, 100);
    layer->ResizeThumb();
    CMangaVector* rect = Add(layer);
    rect->SetRect(0, 0, 200, 200);
    rect->m_prop.m_color = kRed;
    layer->OnUpdate();
    EXPECT_EQ(layer->navi.PixelGet(10, 10), kRed);
    EXPECT_EQ(layer->navi.PixelGet(60, 10).a, 0);
    EXPECT_EQ(layer->thumb.PixelGet(1, 1), kRed);
    // The thumbnail's size is not fixed by this test, so its last column stands for the right half
    // of the page.
    EXPECT_EQ(layer->thumb.PixelGet(layer->thumb.width - 1, 1).a, 0);

    rect->MoveOffset(200, 0);
    // The rectangle passed is only the object's new place, yet the navigator must also lose the
    // red at the old one. A refresh that redrew just the passed area would leave it behind.
    layer->OnUpdate(200, 0, 200, 200);
    EXPECT_EQ(layer->navi.PixelGet(10, 10).a, 0);
    EXPECT_EQ(layer->navi.PixelGet(60, 10), kRed);
    EXPECT_EQ(layer->thumb.PixelGet(layer->thumb.width - 1, 1), kRed);
}

} // namespace
} // namespace kiln
