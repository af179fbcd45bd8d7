// The two gradients on 32-, 8- and 1-bit layers: where they draw, what they record, a stop
// asked by the progress callback, protect-alpha, and the gradient map on ink layers.
#include "commands/command_fixture.h"
#include "core/base/parallel.h"
#include "core/commands/gradient_commands.h"
#include "core/filters/dither.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::CommandFixture;

// Answers false on its first call, which the gradients take as a request to stop. No run handed
// this callback gets past its first progress report.
bool Stop(CProgressCallbackInfo) {
    return false;
}

// A map of one colour, alpha included, at every entry.
void PlainMap(CGradMap<TBpp32>& map, TBpp32 colour) {
    TBpp32* table = map.Allocate();
    // A failed assertion returns from this helper only, not from the test that called it. The test
    // would go on with the map as it was.
    ASSERT_NE(table, nullptr);
    std::fill(table, table + kGradMapSize, colour);
}

TEST(GradientTest, ADragOnOnePixelDoesNothing) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    // Start and end are the same pixel, so the drag gives the gradient no direction. Neither a
    // record nor a single allocated cell may come of it.
    EventFillGrad(&f.event, 40, 40, 40, 40, nullptr);
    EXPECT_FALSE(f.undo.CanUndo());
    EXPECT_TRUE(layer->img32.AllocatedRect().IsNull());
}

TEST(GradientTest, ASelectionInOneCellRecordsTheCellAndChangesOnlySelectedPixels) {
    CommandFixture f;
    f.control.gradColor = GradForeToBack;
    CMangaLayer* layer = f.Add(Layer32bpp);
    f.Select(NRECT(10, 10, 20, 20));
    // One selected pixel drops to half coverage. The layer's alpha there must come out near 128,
    // with 1 allowed for rounding, while a fully selected pixel such as (20, 20) reaches 255.
    f.page.ActiveSelect()->m_image.PixelSet(12, 12, TBpp8{128});
    EventFillGrad(&f.event, 0, 0, 255, 0, nullptr);
    ASSERT_NE(f.undo.NextUndo(), nullptr);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Gradation");
    // The record spans the whole 128-pixel cell around the selection, though the painted pixels
    // run only from 10 to 29 on both axes. Undo works by cells, drawing by pixels.
    EXPECT_EQ(f.undo.NextUndo()->m_rect, NRECT(0, 0, 128, 128));
    EXPECT_EQ(layer->img32.AllocatedRectDetail(), NRECT(10, 10, 20, 20));
    EXPECT_EQ(layer->img32.PixelGet(20, 20).a, 255);
    EXPECT_NEAR(layer->img32.PixelGet(12, 12).a, 128, 1);
    // The page's copy follows the layer.
    EXPECT_EQ(f.page.copy32.PixelGet(20, 20), layer->img32.PixelGet(20, 20));
}

TEST(GradientTest, AStopAtTheFirstReportLeavesLayerAndHistoryAsTheyWere) {
    for (bool threads : {true, false}) {
        SCOPED_TRACE(threads ? "tile-parallel" : "serial");
        // The setting belongs to the program and not to the fixture, so it outlives each pass. The
        // line after the loop turns it back on for the tests that follow.
        NSetMultiThread(threads);
        CommandFixture f;
        CMangaLayer* layer = f.Add(Layer32bpp);
        CommandFixture::Paint32(layer, NRECT(30, 30, 40, 40), 0xFF336699);
        // Brings the page's copy level with the painted layer before the run, so that what differs
        // afterwards comes from the stopped gradient.
        f.page.UpdateCopy();
        const test::TPageDump before = f.Dump();
        EventFillGrad(&f.event, 0, 0, 200, 100, &Stop);
        EXPECT_EQ(f.Dump(), before);
        EXPECT_FALSE(f.undo.CanUndo());
        // Pixel (100, 50) lies under the drag but outside the painted square, which ends at 69. A
        // nonzero alpha here would be gradient left behind in the copy.
        EXPECT_EQ(f.page.copy32.PixelGet(100, 50).a, 0) << "the copy is the layer again";
        CMangaLayer* ink = f.Add(Layer8bpp);
        f.page.UpdateCopy();
        EventFillGrad(&f.event, 0, 0, 200, 100, &Stop);
        EXPECT_TRUE(ink->img8.AllocatedRect().IsNull());
        EXPECT_FALSE(f.undo.CanUndo());
    }
    NSetMultiThread(true);
}

TEST(GradientTest, ProtectAlphaKeepsTransparentPixelsAndPaintedAlpha) {
    CommandFixture f;
    f.control.gradColor = GradForeToBack;
    CMangaLayer* layer = f.Add(Layer32bpp);
    // The square covers 10 to 29 at alpha 0x80. Of the two transparent pixels tested, (60, 60)
    // shares its cell with the square and (200, 200) lies in a cell with no paint, so both kinds
    // of cell are covered.
    CommandFixture::Paint32(layer, NRECT(10, 10, 20, 20), 0x80FF0000);
    layer->prop.protectAlpha = true;
    f.page.UpdateCopy();
    EventFillGrad(&f.event, 0, 0, 255, 255, nullptr);
    EXPECT_EQ(layer->img32.PixelGet(200, 200).a, 0);
    EXPECT_EQ(layer->img32.PixelGet(60, 60).a, 0);
    EXPECT_EQ(layer->img32.PixelGet(15, 15).a, 0x80);
    EXPECT_NE(layer->img32.PixelGet(15, 15).r, 0xFF) << "its colour took the gradient";
}

TEST(GradientTest, OnInkLayersTheGradientRunsBetweenTheColoursDensities) {
    CommandFixture f;
    f.control.gradColor = GradForeToBack;
    CMangaLayer* ink = f.Add(Layer8bpp);
    EventFillGrad(&f.event, 0, 0, 255, 0, nullptr);
    EXPECT_EQ(ink->img8.PixelGet(0, 100).v, 255);
    EXPECT_LE(ink->img8.PixelGet(255, 100).v, 1);
    // The end values alone would also fit a hard step. Two points between them, with the left one
    // denser, show that the density falls along the drag.
    EXPECT_GT(ink->img8.PixelGet(100, 100).v, ink->img8.PixelGet(150, 100).v);
    // A 1-bit layer dithers the densities by the program's rule.
    f.system.dither = std::make_unique<CDither>();
    // The downcast holds because the line above has just stored a CDither in this pointer.
    static_cast<CDither&>(*f.system.dither).SetType(DitherThreshold);
    CMangaLayer* bits = f.Add(Layer1bpp);
    EventFillGrad(&f.event, 0, 0, 255, 0, nullptr);
    // Full density at x 0 falls to about none at 255, so x 20 has roughly 235 and x 230 roughly
    // 25. Both are far from the middle, which keeps the two bits clear of the exact threshold.
    EXPECT_EQ(bits->img1.PixelGet(20, 10).v, 1);
    EXPECT_EQ(bits->img1.PixelGet(230, 10).v, 0);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Gradation");
}

TEST(GradientMapTest, TheMapPaintsEachDepthWithinItsRange) {
    CommandFixture f;
    ASSERT_TRUE(f.control.gradCustom.MakeLinear({Bpp32(0xFF000000), Bpp32(0xFFFFFFFF)}));
    CMangaLayer* colour = f.Add(Layer32bpp);
    EventFillGrad2(&f.event, 0, 0, 255, 0, nullptr);
    EXPECT_EQ(colour->img32.PixelGet(0, 5).Word(), 0xFF000000u);
    // Position 250 of 255 on a black to white ramp is about 250. The bound of 245 leaves room for
    // the map's steps.
    EXPECT_GE(colour->img32.PixelGet(250, 5).r, 245);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Gradation2");

    CMangaLayer* ink = f.Add(Layer8bpp);
    f.Select(NRECT(0, 0, 256, 20));
    EventFillGrad2(&f.event, 0, 0, 255, 0, nullptr);
    EXPECT_EQ(ink->img8.PixelGet(0, 5).v, 255);
    EXPECT_LE(ink->img8.PixelGet(250, 5).v, 10);
    EXPECT_EQ(ink->img8.PixelGet(0, 50).v, 0) << "outside the selection";
    // The selection is 256 wide and 20 high. Rounded out to 128-pixel cells it takes two cells
    // across and one down.
    EXPECT_EQ(f.undo.NextUndo()->m_rect, NRECT(0, 0, 256, 128));
}

TEST(GradientMapTest, OnOneBitLayersNoBitChangesWhereTheMapDrawsNothing) {
    CommandFixture f;
    auto dither = std::make_unique<CDither>();
    dither->SetType(DitherThreshold);
    f.system.dither = std::move(dither);
    CMangaLayer* bits = f.Add(Layer1bpp);
    CommandFixture::Paint1(bits, NRECT(40, 40, 100, 100));
    const test::TPageDump before = f.Dump();
    // Every entry is fully transparent, so the bits must stay as they are both inside the painted
    // square and around it.
    PlainMap(f.control.gradCustom, TBpp32{});
    EventFillGrad2(&f.event, 0, 0, 255, 255, nullptr);
    EXPECT_EQ(f.Dump(), before);

    // A rule whose full ink is not ink (a matrix of one's own) must not touch the bits outside
    // the selection's cells.
    auto own = std::make_unique<CDither>();
    own->SetType(DitherOrder4);
    own->SetSize(16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) own->Set(x, y, 1);
    f.system.dither = std::move(own);
    PlainMap(f.control.gradCustom, Bpp32(0xFF000000));
    // This selection lies wholly in the cell that starts at (128, 128). Pixel (60, 60) is inked
    // but sits in another cell, so it shows whether the dither rule was run beyond the recorded
    // range.
    f.Select(NRECT(200, 200, 20, 20));
    EventFillGrad2(&f.event, 0, 0, 255, 255, nullptr);
    EXPECT_EQ(bits->img1.PixelGet(60, 60).v, 1) << "outside the range";
    EXPECT_EQ(f.undo.NextUndo()->m_rect, NRECT(128, 128, 128, 128));
}

} // namespace
} // namespace kiln
