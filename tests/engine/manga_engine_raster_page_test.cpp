// The whole-page forms of the compositor and the parallel ones: bands, progress, stores,
// serial against pool on a page with every role, the per-slot buffers released afterwards
// and failed allocations answered with false.
#include "core/base/parallel.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "core/engine/raster_fast.h"
#include "core/engine/tile_count.h"
#include "core/image/image_malloc.h"

#include "base/fake_tick.h"
#include "engine/raster_fixture.h"
#include "image/tile_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kiln {
namespace {

using namespace test;

// Record is a plain function with no state of its own, so its reports go into this shared list,
// which a test has to clear before it starts.
std::vector<CProgressCallbackInfo> g_reports;

bool Record(CProgressCallbackInfo info) {
    g_reports.push_back(info);
    // Answering true each time lets the pass run to its end.
    return true;
}

// Rows of tile row `row` of an 8-bit tiled image that read as v, as a set of tile rows.
std::vector<int> TileRowsReading(const CImageTile8& image, uint8_t v) {
    std::vector<int> rows;
    for (int row = 0; row < image.Rows(); ++row) {
        // One pixel stands for each 128-pixel tile, the one at (5, 5) inside it. A row counts only
        // if this pixel reads v in each column.
        bool all = true;
        for (int col = 0; col < image.Cols(); ++col)
            all &= image.PixelGet(col * 128 + 5, row * 128 + 5).v == v;
        if (all) rows.push_back(row);
    }
    return rows;
}

// A page of 700 x 600 with every role: plain layers of each depth, a moved layer, a text
// layer, a screen tone, a normal, a multiply and a pass-through folder, a clipping group with
// a mask, a stencil and a clipped folder, hidden and draft layers.
void BuildEveryRole(CMangaEngine& page) {
    page.Initialize(700, 600);
    CMangaLayer* back = AddLayer(page, Layer32bpp, 0);
    // Twelve half-transparent stripes go from blue towards red. The last one starts at 660 and
    // reaches 720, so it is cut by the page edge at 700.
    for (int i = 0; i < 12; ++i)
        Fill32(back, Bpp32(0x80000000u | uint32_t(i * 20) << 16 | uint32_t(255 - i * 20)),
               NRECT(i * 60, 0, 60, 600));
    CMangaLayer* moved = AddLayer(page, Layer32bpp, 1);
    // The image is one tile larger than the page each way, so after the offset of -128 it still
    // covers the page to its right and bottom edges.
    moved->img32.Resize(828, 728);
    moved->SetOffset(-128, -128);
    Fill32(moved, Bpp32(0xc000ff80), NRECT(100, 100, 300, 500));
    CMangaLayer* ink = AddLayer(page, Layer1bpp, 2);
    ink->prop.color = Bpp32(0xff2040a0);
    Fill1(ink, NRECT(0, 250, 700, 30));
    CMangaLayer* tone = AddLayer(page, Layer8bpp, 3);
    tone->prop.halftoneType = HalftoneXLine;
    Fill8(tone, 100, NRECT(400, 0, 200, 600));
    // The tone layer also gets one-pixel lines on every fourth row, so it carries 1-bit content as
    // well as 8-bit values.
    for (int y = 0; y < 600; y += 4) Fill1(tone, NRECT(400, y, 200, 1));

    // Normal folder at 200 with a clipping group: base, mask, clipped, stencil.
    CMangaLayer* base = AddLayer(page, Layer8bpp, 10, 20);
    base->prop.color = Bpp32(0xff00a000);
    Fill8(base, 200, NRECT(50, 50, 500, 300));
    CMangaLayer* mask = AddLayer(page, Layer8bpp, 11, 20);
    mask->prop.masking = true;
    Fill8(mask, 255, NRECT(100, 100, 50, 400));
    CMangaLayer* clipped = AddLayer(page, Layer32bpp, 12, 20);
    clipped->prop.clipping = true;
    clipped->prop.mode = ModeScreen;
    Fill32(clipped, Bpp32(0xffff0000), NRECT(0, 0, 300, 600));
    CMangaLayer* stencil = AddLayer(page, Layer1bpp, 13, 20);
    stencil->prop.masking = true;
    // The masking type is what makes this layer a stencil, in contrast to the mask at id 11, which
    // keeps the default.
    stencil->prop.maskingType = 1;
    stencil->prop.alpha = 90;
    Fill1(stencil, NRECT(0, 0, 700, 200));
    CMangaLayer* hidden = AddLayer(page, Layer32bpp, 14, 20);
    hidden->prop.visible = false;
    Fill32(hidden, kBlack, Whole(page));
    AddLayer(page, LayerFolder, 20)->prop.alpha = 200;

    // Multiply folder holding a pass-through folder (alpha 150) with a draft and a text layer.
    CMangaLayer* draft = AddLayer(page, Layer32bpp, 30, 31);
    draft->prop.draft = true;
    Fill32(draft, Bpp32(0xff808080), NRECT(300, 300, 300, 200));
    CMangaLayer* text = AddLayer(page, LayerText, 32, 31);
    text->tofsx = 10;
    text->tofsy = 20;
    Fill32(text, Bpp32(0xff0000c0), NRECT(500, 400, 150, 60));
    CMangaLayer* through = AddLayer(page, LayerFolder, 31, 33);
    through->prop.mode = ModeThrough;
    through->prop.alpha = 150;
    CMangaLayer* multiplied = AddLayer(page, Layer32bpp, 34, 33);
    Fill32(multiplied, Bpp32(0xa0ffc000), NRECT(200, 150, 450, 400));
    AddLayer(page, LayerFolder, 33)->prop.mode = ModeMul;

    // A clipped folder over a top-level base.
    Fill32(AddLayer(page, Layer32bpp, 40), Bpp32(0x90303030), NRECT(0, 450, 700, 150));
    Fill32(AddLayer(page, Layer32bpp, 41, 42), Bpp32(0xff00ffff), NRECT(0, 400, 350, 200));
    CMangaLayer* clippedFolder = AddLayer(page, LayerFolder, 42);
    // The base is layer 40. Layer 41 lies between them in the list but belongs to folder 42, so it
    // does not break the group.
    clippedFolder->prop.clipping = true;
    clippedFolder->prop.mode = ModeOverlay;
}

uint64_t LayerBytes(const CMangaEngine& page) {
    uint64_t bytes = 0;
    // The sum includes the buffers a layer keeps for compositing, so comparing it before and after
    // a pass shows whether they were released.
    for (int i = 0; i < page.LayerCount(); ++i) bytes += page.LayerAt(i)->Size();
    return bytes;
}

class RasterPageTest : public ::testing::Test {
protected:
    // Both settings outlive a test, and a failed ASSERT leaves its body early. Restoring them here
    // keeps serial mode or a pending allocation failure out of the next test.
    void TearDown() override {
        NSetMultiThread(true);
        NImageMallocFailNext(0);
    }
    CMangaEngine page{nullptr, nullptr};
};

TEST_F(RasterPageTest, PlainImageRunsEveryBandAndReportsEachStep) {
    page.Initialize(200, 256);
    Fill32(AddLayer(page, Layer32bpp, 0), kRed, NRECT(0, 250, 200, 6));
    // The clock is replaced for the whole test, so the reports do not depend on how fast the
    // machine runs.
    CFakeTick clock(50000, 100);
    g_reports.clear();
    CImage32 image(200, 256);
    CRasterizeOption option;
    EXPECT_TRUE(page.rasterPart->Rasterize(&image, &option, &Record));
    // 256 rows make two bands of 128. Three reports come in, steps 0, 1 and 2 of 2: one at the
    // start and one after each band. The loop indexes the list, hence ASSERT.
    ASSERT_EQ(g_reports.size(), 3u);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(g_reports[size_t(j)].step, j);
        EXPECT_EQ(g_reports[size_t(j)].stepCount, 2);
    }
    EXPECT_TRUE(image.IsSame(Slice(page, option)));
    // The last pixel of the page lies in the second band, so it is red only if that band was
    // stored too.
    EXPECT_EQ(image.PixelGet(199, 255), kRed);
}

TEST_F(RasterPageTest, TiledFormsStoreOnlyTheBandsAskedForAndKeepUniformTilesFlat) {
    page.Initialize(300, 640);
    Fill32(AddLayer(page, Layer32bpp, 0), kRed, Whole(page));
    CRasterizeOption option;
    CImageTile32 colour;
    colour.Resize(300, 640);
    // Rows 200 to 209 fall in band 1, which is stored whole from row 128. Rows 127 and 300 belong
    // to its neighbours and stay empty.
    EXPECT_TRUE(page.rasterPart->Rasterize(&colour, &option, 200, 10, nullptr));
    // Only band 1 meets rows 200..209.
    EXPECT_EQ(colour.PixelGet(5, 130), kRed);
    EXPECT_EQ(colour.PixelGet(5, 127), TBpp32{});
    EXPECT_EQ(colour.PixelGet(5, 300), TBpp32{});
    // Uniform tiles are flat; only the band's tile over the page's right edge holds pixels.
    EXPECT_EQ(AllocatedTileCount(colour), 1u);

    CImageTile8 density;
    density.Resize(300, 640);
    EXPECT_TRUE(page.rasterPart->Rasterize(&density, &option, 0, 640, nullptr));
    // Red ink: density 255 - luma 76.
    EXPECT_EQ(density.PixelGet(299, 639).v, 179);
    // 640 rows make five bands, each with one tile at x 256 to 383 that crosses the page edge at
    // 300.
    EXPECT_EQ(AllocatedTileCount(density), 5u);

    CImageTile32 band;
    // The band image is sized by the call itself. Band 4 covers rows 512 to 639, the last of the
    // page, and 6 lies beyond it.
    EXPECT_TRUE(page.rasterPart->RasterizePrint(&band, 4, &option));
    EXPECT_EQ(band.Width(), 300);
    EXPECT_EQ(band.Height(), 128);
    EXPECT_EQ(band.PixelGet(0, 127), kRed);
    EXPECT_FALSE(page.rasterPart->RasterizePrint(&band, 6, &option));
}

TEST_F(RasterPageTest, FolderOfOneLayerIsItsPixelsAlone) {
    page.Initialize(200, 200);
    CMangaLayer* ink = AddLayer(page, Layer1bpp, 0);
    ink->prop.color = kRed;
    // Colour, alpha and visibility are all set to values that would show in the result if they
    // were applied; the layer still comes out as opaque black.
    ink->prop.alpha = 30;
    ink->prop.visible = false;
    Fill1(ink, NRECT(10, 10, 5, 5));
    CMangaLayer* grey = AddLayer(page, Layer8bpp, 1);
    Fill8(grey, 128, NRECT(50, 50, 5, 5));
    CMangaLayer* text = AddLayer(page, LayerText, 2);
    Fill32(text, kRed, Whole(page));

    CImageTile32 dst;
    EXPECT_TRUE(page.rasterPart->RasterizeFolder(&dst, ink));
    EXPECT_EQ(dst.PixelGet(12, 12), kBlack);
    EXPECT_EQ(dst.PixelGet(20, 20), TBpp32{});
    EXPECT_TRUE(page.rasterPart->RasterizeFolder(&dst, grey));
    // The 8-bit value 128 becomes the alpha of a black pixel, 0x80.
    EXPECT_EQ(dst.PixelGet(52, 52), Bpp32(0x80000000));
    EXPECT_TRUE(page.rasterPart->RasterizeFolder(&dst, text));
    // A text layer gives no pixels here, and the image is emptied too: the grey pixel from the
    // call before is gone.
    EXPECT_EQ(AllocatedTileCount(dst), 0u);
    EXPECT_EQ(dst.PixelGet(52, 52), TBpp32{});
}

TEST_F(RasterPageTest, BucketReferenceCompositesOnlyAroundTheMask) {
    page.Initialize(768, 768);
    CImageTile8 mask;
    mask.Resize(768, 768);
    mask.PixelSet(300, 300, TBpp8{255}); // tile (2, 2)
    CImageTile8 dst;
    dst.Resize(768, 768);
    CRasterizeOption option;
    // The white page differs from black everywhere it is composited.
    EXPECT_TRUE(page.rasterPart->RasterizeBucket(&dst, &mask, &option, kBlack));
    // The mask's one tile and its eight neighbours make 9 of the 36 tiles. The others stay
    // unallocated, which is what the loop checks.
    EXPECT_EQ(AllocatedTileCount(dst), 9u);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col) {
            const bool near = col >= 1 && col <= 3 && row >= 1 && row <= 3;
            EXPECT_EQ(dst.Tile(col, row) != nullptr, near) << col << ", " << row;
        }
    // This pixel is in tile (1, 3), a corner of the block. White against black gives the greatest
    // difference, 255.
    EXPECT_EQ(dst.PixelGet(140, 500).v, 255);
}

TEST_F(RasterPageTest, FastFormsStoreTheirBands) {
    page.Initialize(700, 300);
    // The red line is the page's last row, in the short third band of rows 256 to 299, so a missed
    // final band would show.
    Fill32(AddLayer(page, Layer32bpp, 0), kRed, NRECT(0, 299, 700, 1));
    CRasterizeOption option;
    CImageTile32 colour;
    colour.Resize(700, 300);
    CImageTile8 density;
    density.Resize(700, 300);
    EXPECT_TRUE(RasterizeFast(&colour, &density, &page, &option, nullptr));
    EXPECT_EQ(colour.PixelGet(699, 299), kRed);
    EXPECT_EQ(colour.PixelGet(699, 256), kWhite);
    EXPECT_EQ(colour.Rows(), 3);
    EXPECT_EQ(density.PixelGet(0, 299).v, 179);
    EXPECT_EQ(density.PixelGet(0, 0).v, 0);
    // Both outputs are optional; with neither the call still succeeds.
    EXPECT_TRUE(RasterizeFast(nullptr, nullptr, &page, &option, nullptr));

    // Rows 128..255 with closed ends reach bands 0 and 2 too; band 3 stays out.
    page.Initialize(300, 512);
    CImageTile8 bucket;
    bucket.Resize(300, 512);
    const NRECT rows(0, 128, 300, 128);
    // The range is band 1 exactly, but row 128 touches band 0 and row 256 touches band 2, so three
    // bands read 255 and the last one keeps 0.
    EXPECT_TRUE(RasterizeBucketFast(&bucket, &page, &option, kBlack, &rows, nullptr));
    EXPECT_EQ(TileRowsReading(bucket, 255), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(TileRowsReading(bucket, 0), std::vector<int>{3});
    // A null range means all bands. The white page equals the white reference, so the 255 left by
    // the call before must be overwritten with 0.
    EXPECT_TRUE(RasterizeBucketFast(&bucket, &page, &option, kWhite, nullptr, nullptr));
    EXPECT_EQ(TileRowsReading(bucket, 0), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RasterPageTest, PoolSerialAndOneWindowGiveTheSamePixels) {
    BuildEveryRole(page);
    CRasterizeOption option;
    option.background = Bpp32(0xfff0e0d0);
    CImageTile32 pooled, serial;
    pooled.Resize(700, 600);
    serial.Resize(700, 600);
    // The same page is composited once on the pool and once serially; the order in which bands
    // finish must not change a pixel.
    NSetMultiThread(true);
    EXPECT_TRUE(RasterizeFast(&pooled, nullptr, &page, &option, nullptr));
    NSetMultiThread(false);
    EXPECT_TRUE(RasterizeFast(&serial, nullptr, &page, &option, nullptr));
    EXPECT_TRUE(SamePixels(pooled, serial));

    // Bands in windows give what one page-sized window gives.
    const CImage32 whole = Slice(page, option);
    CImageTile32 fromWhole;
    fromWhole.Copy(&whole);
    EXPECT_TRUE(SamePixels(pooled, fromWhole));
    // Equal images could also both be empty, so one pixel is checked to differ from the
    // background.
    EXPECT_FALSE(pooled.PixelGet(120, 120) == option.background);
}

TEST_F(RasterPageTest, WholePagePassesReleaseTheSlotBuffers) {
    BuildEveryRole(page);
    // The baseline has to be taken before the first pass, while the layers hold no compositing
    // buffers.
    const uint64_t idle = LayerBytes(page);
    CRasterizeOption option;
    CImage32 window(700, 128);
    page.rasterPart->RasterizeSlice(&window, &option, 0, 0);
    // A single slice keeps its buffers for the next call: more than one window of 700 * 128 * 4 =
    // 358400 bytes is added.
    EXPECT_GT(LayerBytes(page), idle + 700 * 128 * 4);

    CImageTile32 dst;
    dst.Resize(700, 600);
    EXPECT_TRUE(RasterizeFast(&dst, nullptr, &page, &option, nullptr));
    // The pass also frees what the slice above left behind, so the total returns to the baseline
    // exactly.
    EXPECT_EQ(LayerBytes(page), idle);
    EXPECT_TRUE(page.rasterPart->Rasterize(&dst, &option));
    EXPECT_EQ(LayerBytes(page), idle);
}

TEST_F(RasterPageTest, FailedAllocationsMakeWholePageFormsAnswerFalse) {
    BuildEveryRole(page);
    CRasterizeOption option;
    CImage32 image(700, 600);
    CImageTile32 colour;
    CImageTile8 density;
    // The forms share their images and are run twice each, so those that need a page-sized image
    // resize it first; RasterizePrint, for one, leaves colour 128 rows high. Index 9 is the normal
    // folder with the clipping group.
    const std::function<bool()> forms[] = {
        [&] { return page.rasterPart->Rasterize(&image, &option, nullptr); },
        [&] { return colour.Resize(700, 600) && page.rasterPart->Rasterize(&colour, &option); },
        [&] {
            return density.Resize(700, 600) && page.rasterPart->Rasterize(&density, &option, 0, 600, nullptr);
        },
        [&] { return page.rasterPart->RasterizePrint(&colour, 1, &option); },
        [&] { return page.rasterPart->RasterizeFolder(&colour, page.LayerAt(9)); },
        [&] {
            return density.Resize(700, 600) &&
                   page.rasterPart->RasterizeBucket(&density, nullptr, &option, kBlack);
        },
        [&] { return colour.Resize(700, 600) && RasterizeFast(&colour, nullptr, &page, &option, nullptr); },
        [&] {
            return density.Resize(700, 600) &&
                   RasterizeBucketFast(&density, &page, &option, kBlack, nullptr, nullptr);
        },
    };
    for (size_t i = 0; i < std::size(forms); ++i) {
        // Each form has to succeed with the failure switched off first, so that the false that
        // follows comes from the failed allocation alone.
        NImageMallocFailNext(0);
        EXPECT_TRUE(forms[i]()) << i;
        // The first pixel allocation of the pass fails: its band image.
        NImageMallocFailNext(1);
        EXPECT_FALSE(forms[i]()) << i;
        // Switching it off again keeps an unused failure from hitting the next form.
        NImageMallocFailNext(0);
    }
}

} // namespace
} // namespace kiln
