// The page's pixel queries: colour picks with their caches, the bucket's rows, the quick
// colour, the layer picker.
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/tile_count.h"

#include "engine/raster_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

using namespace test;

// Compares the page's several ways of reading a colour at a point, which differ in what they leave
// out and in what they return where nothing is drawn. PixelGet keeps composited tiles in pickCache
// and CacheLine keeps rows in rowCache; both stay filled until ClearCache. The tests change layers
// and then query again, so the place of each ClearCache call is part of what they check. The last
// tests read layers directly, by blending them at one point or by listing those that have ink
// there.
class PixelTest : public ::testing::Test {
protected:
    void SetUp() override { page.Initialize(300, 300); }
    std::vector<int> CachedRows() {
        std::vector<int> rows;
        for (int i = 0; i < int(page.rowCache.size()); ++i)
            if (page.rowCache[size_t(i)]) rows.push_back(i);
        return rows;
    }
    CMangaEngine page{nullptr, nullptr};
};

// Both ends are included, to match the rows of a cache block.
std::vector<int> Range(int first, int last) {
    std::vector<int> rows;
    for (int i = first; i <= last; ++i) rows.push_back(i);
    return rows;
}

TEST_F(PixelTest, PixelGetCompositesOneTileOnDemand) {
    CMangaLayer* layer = AddLayer(page, Layer32bpp, 0);
    Fill32(layer, Bpp32(0x80ff0000), NRECT(200, 200, 10, 10));
    layer->prop.draft = true;
    EXPECT_EQ(page.PixelGet(-1, 0), TBpp32{});
    EXPECT_EQ(page.PixelGet(300, 0), TBpp32{});
    // Points off the page are answered without compositing a tile.
    EXPECT_EQ(AllocatedTileCount(page.pickCache), 0u);
    // Alpha kept, drafts left out, the tile cached until the caches are cleared.
    EXPECT_EQ(page.PixelGet(205, 205), TBpp32{});
    layer->prop.draft = false;
    // Changing a layer property does not drop the cached tile, so the old answer stands until
    // ClearCache.
    EXPECT_EQ(page.PixelGet(205, 205), TBpp32{});
    page.ClearCache();
    EXPECT_EQ(page.PixelGet(205, 205), Bpp32(0x80ff0000));
    EXPECT_EQ(AllocatedTileCount(page.pickCache), 1u);
}

TEST_F(PixelTest, EyedropperAndBucketColours) {
    for (bool checker : {false, true}) {
        // The eyedropper sees white paper either way, while the bucket sees transparency when the
        // checkerboard is on. The second pass leaves the checkerboard on for the rest of the test.
        page.checkerBG = checker;
        EXPECT_EQ(page.PixelGetDetail(10, 10, false, false), kWhite);
        EXPECT_EQ(page.PixelGetBucket(10, 10), checker ? TBpp32{} : kWhite);
    }
    CMangaLayer* ink = AddLayer(page, Layer1bpp, 0);
    ink->prop.color = kRed;
    Fill1(ink, NRECT(0, 0, 20, 20));
    EXPECT_EQ(page.PixelGetBucketProtect(5, 5), kBlack);
    EXPECT_EQ(page.PixelGetDetail(5, 5, false, false), kRed);
    // The third argument gives the ink as black instead of in the layer's colour; the fourth, used
    // below, leaves out drafts.
    EXPECT_EQ(page.PixelGetDetail(5, 5, true, false), kBlack);
    EXPECT_EQ(page.PixelGetBucket(5, 5), kRed);
    ink->prop.draft = true;
    EXPECT_EQ(page.PixelGetDetail(5, 5, false, false), kRed);
    EXPECT_EQ(page.PixelGetDetail(5, 5, false, true), kWhite);
    EXPECT_EQ(page.PixelGetDetail(-5, 5, false, false), kWhite);
    EXPECT_EQ(page.PixelGetBucket(5, 300), TBpp32{});
}

TEST_F(PixelTest, RowCacheHoldsTheBlockOfSixtyFourRows) {
    Fill32(AddLayer(page, Layer32bpp, 0), kRed, NRECT(0, 100, 300, 1));
    EXPECT_EQ(page.CacheLine(300, false), nullptr);
    EXPECT_EQ(page.CacheLine(-1, false), nullptr);
    const TBpp32* row = page.CacheLine(100, false);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row[7], kRed);
    // Row 100 lies in block 100 / 64 = 1, which is rows 64 to 127.
    EXPECT_EQ(CachedRows(), Range(64, 127));
    EXPECT_EQ(page.CacheLine(101, false)[7], TBpp32{});
    page.CacheLine(299, false);
    std::vector<int> expected = Range(64, 127);
    // Row 299 lies in block 4, rows 256 to 319, cut off at the last page row. The earlier block
    // stays cached.
    for (int r : Range(256, 299)) expected.push_back(r);
    EXPECT_EQ(CachedRows(), expected);
    page.ClearCache();
    EXPECT_TRUE(CachedRows().empty());
}

TEST_F(PixelTest, RowsOfOneSelectionValueAreNotServedForTheOther) {
    Fill32(AddLayer(page, Layer32bpp, 0), kRed, Whole(page));
    FillTiles(page.ActiveSelect()->m_image, TBpp8{255}, NRECT(0, 0, 10, 300));
    // The pixels are copied out at once, so the comparison does not depend on the row staying
    // valid after the next call.
    const TBpp32 plain = page.CacheLine(100, false)[5];
    const TBpp32 selected = page.CacheLine(100, true)[5];
    EXPECT_EQ(plain, kRed);
    // Every byte moved 127 toward the middle.
    EXPECT_EQ(selected, Bpp32(0x80807f7f));
    // x 50 lies outside the ten selected columns and keeps its colour. The next line returns to
    // the plain rows, so the switch is checked in both directions.
    EXPECT_EQ(page.CacheLine(100, true)[50], kRed);
    EXPECT_EQ(page.CacheLine(100, false)[5], kRed);

    page.selects.clear();
    page.ClearCache();
    // Without a selection there are no selected rows to give, but plain rows are still served.
    EXPECT_EQ(page.CacheLine(100, true), nullptr);
    EXPECT_NE(page.CacheLine(100, false), nullptr);
}

TEST_F(PixelTest, QuickColourBlendsRasterLayersByTheirModes) {
    page.checkerBG = false;
    CMangaLayer* grey = AddLayer(page, Layer8bpp, 0);
    Fill8(grey, 128, Whole(page));
    grey->prop.alpha = 1;
    // 1 x 128 < 255: the layer is passed over.
    EXPECT_EQ(page.PixelGetB(3, 3), kWhite);
    grey->prop.alpha = 255;
    // Ink of 128 in black over white leaves 255 - 128 = 127, which is 7f.
    EXPECT_EQ(page.PixelGetB(3, 3), Bpp32(0xff7f7f7f));

    // A half-transparent pixel counts its own alpha once.
    CMangaLayer* red = AddLayer(page, Layer32bpp, 1);
    // Hidden so that the red layer blends straight onto white.
    grey->prop.visible = false;
    Fill32(red, Bpp32(0x80ff0000), Whole(page));
    // Green and blue keep 127 of 255; counting the alpha twice would leave about 191.
    EXPECT_EQ(page.PixelGetB(3, 3), Bpp32(0xffff7f7f));
    red->prop.mode = ModeMul;
    red->prop.alpha = 0;
    EXPECT_EQ(page.PixelGetB(3, 3), kWhite);
    EXPECT_EQ(page.PixelGetB(-3, 3), kWhite);

    TBpp32 d = Bpp32(0xff808080);
    const TBpp32 s = Bpp32(0xff808080);
    CMangaEngine::PixelSet(ModeThrough, &d, &s, 255);
    EXPECT_EQ(d, Bpp32(0xff808080));
    CMangaEngine::PixelSet(ModeMul, &d, &s, 255);
    // 128 * 128 / 255 is 64, or 40 in hex.
    EXPECT_EQ(d, Bpp32(0xff404040));

    CImage32 backdrop;
    page.GetOverlay3D(NRECT(0, 0, 300, 300), NRECT(0, 0, 30, 20), backdrop);
    // The result takes the size of the second rectangle. It is white because one layer is hidden
    // and the other has opacity 0.
    EXPECT_EQ(backdrop.width, 30);
    EXPECT_EQ(backdrop.PixelGet(29, 19), kWhite);
}

TEST_F(PixelTest, LayerPickerListsLayersWithInkTopmostFirst) {
    Fill32(AddLayer(page, Layer32bpp, 0), kRed, NRECT(0, 0, 100, 100));
    CMangaLayer* emptyBase = AddLayer(page, Layer8bpp, 1);
    CMangaLayer* clipped = AddLayer(page, Layer1bpp, 2);
    clipped->prop.clipping = true;
    Fill1(clipped, Whole(page));
    CMangaLayer* text = AddLayer(page, LayerText, 3);
    // The offset moves the text's ink to x 50 to 59, so page point (55, 5) reads the text's own
    // pixel (5, 5).
    text->tofsx = 50;
    Fill32(text, kBlue, NRECT(0, 0, 10, 10));
    AddLayer(page, LayerFolder, 4);

    std::vector<int> hits;
    EXPECT_FALSE(page.PixelGetExist(300, 5, false, hits));
    EXPECT_TRUE(page.PixelGetExist(55, 5, false, hits));
    // The clipped layer's base has no ink there; folders never count.
    EXPECT_EQ(hits, (std::vector<int>{3, 0}));
    // Even faint ink of 10 counts, and it also gives the clipped layer a base to show on.
    Fill8(emptyBase, 10, Whole(page));
    // Emptied before each query so that the list holds the hits of that query alone.
    hits.clear();
    page.PixelGetExist(55, 5, false, hits);
    EXPECT_EQ(hits, (std::vector<int>{3, 2, 1, 0}));
    text->prop.draft = true;
    hits.clear();
    page.PixelGetExist(55, 5, true, hits);
    EXPECT_EQ(hits, (std::vector<int>{2, 1, 0}));
    hits.clear();
    EXPECT_TRUE(page.PixelGetExist(250, 250, false, hits));
    EXPECT_EQ(hits, (std::vector<int>{2, 1}));

    // A vector layer is listed where one of its visible objects covers the point.
    CMangaLayer* vectors = AddLayer(page, LayerVector, 5);
    CMangaVector* rect = page.AddVector(vectors, 0);
    ASSERT_NE(rect, nullptr);
    // Covers x and y from 240 to 259, so (250, 250) hits it and (270, 250) misses.
    rect->SetRect(240, 240, 20, 20);
    rect->m_prop.m_color = kRed;
    hits.clear();
    EXPECT_TRUE(page.PixelGetExist(250, 250, false, hits));
    EXPECT_EQ(hits, (std::vector<int>{5, 2, 1}));
    hits.clear();
    page.PixelGetExist(270, 250, false, hits);
    EXPECT_EQ(hits, (std::vector<int>{2, 1}));
    rect->m_prop.m_visible = false;
    hits.clear();
    page.PixelGetExist(250, 250, false, hits);
    EXPECT_EQ(hits, (std::vector<int>{2, 1}));

    bool is32 = false;
    page.SetActive(0);
    EXPECT_EQ(page.PixelGetFromLayer(5, 5, is32), kRed);
    EXPECT_TRUE(is32);
    // An empty pixel of a 32-bit layer reads as white.
    EXPECT_EQ(page.PixelGetFromLayer(200, 5, is32), kWhite);
    page.SetActive(1);
    // Layer 1 has ink of 10 here, yet the colour is zero; is32 tells the caller that the active
    // layer has no 32-bit colour to give.
    EXPECT_EQ(page.PixelGetFromLayer(5, 5, is32), TBpp32{});
    EXPECT_FALSE(is32);
}

} // namespace
} // namespace kiln
