// The bucket fill command: its guards, the region it finds on the merged image and on the
// active layer, the selection that limits it, the grow and shrink of the region, gap closing,
// and its one undo step.
#include "commands/command_fixture.h"
#include "core/base/key_state.h"
#include "core/base/manga_bench.h"
#include "core/base/tick.h"
#include "core/commands/manga_bucket.h"
#include "core/commands/select_commands.h"
#include "core/image/image_malloc.h"

#include <gtest/gtest.h>

#include <functional>

namespace kiln {
namespace {

using test::CommandFixture;

// Colours are written as alpha, red, green, blue from the highest byte down; both of these are
// opaque.
constexpr uint32_t kRed = 0xFFFF0000, kBlack = 0xFF000000;

// A 32-bit layer with a black square outline (40, 40)-(119, 119), one pixel wide.
CMangaLayer* Outline(CommandFixture& f) {
    // Callers rely on the new layer being the one the bucket paints. Its inside runs from 41 to
    // 118 both ways, 78 pixels.
    CMangaLayer* layer = f.Add(Layer32bpp);
    for (const NRECT& r :
         {NRECT(40, 40, 80, 1), NRECT(40, 119, 80, 1), NRECT(40, 40, 1, 80), NRECT(119, 40, 1, 80)})
        CommandFixture::Paint32(layer, r, kBlack);
    return layer;
}

// Compares all four channels at once, so a pixel with the right colour but another alpha does not
// count.
uint32_t Pixel(const CMangaLayer* layer, int x, int y) {
    return layer->img32.PixelGet(x, y).Word();
}

// The bounds of the layer's pixels of the colour.
NRECT BoundsOfColour(const CMangaLayer* layer, uint32_t colour) {
    // The result is just the outer bounds: pixels of another colour inside them go unnoticed, so
    // tests that care about single pixels read those as well.
    NRECT r;
    for (int y = 0; y < layer->img32.Height(); ++y)
        for (int x = 0; x < layer->img32.Width(); ++x)
            if (Pixel(layer, x, y) == colour) r.Add(x, y);
    return r;
}

// The point is in page pixels, also when the layer is offset. Without a progress the fill runs
// with no chance to cancel.
void Bucket(CommandFixture& f, int x, int y, uint32_t colour = kRed, TProgressCallback progress = nullptr) {
    EventFillBucket(&f.event, x, y, Bpp32(colour), progress);
}

TEST(BucketFillTest, FillsTheRegionAsOneStep) {
    CommandFixture f;
    CMangaLayer* layer = Outline(f);
    const test::TPageDump before = f.Dump();
    Bucket(f, 80, 80);
    // The outline stops the fill at 41 and 118, leaving the line itself black.
    EXPECT_EQ(BoundsOfColour(layer, kRed), NRECT(41, 41, 78, 78));
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Fill (Bucket)");
    f.Undo();
    EXPECT_EQ(test::FirstDifference(f.Dump(), before), "");
    // One undo has emptied the history, so the fill made a single record.
    EXPECT_FALSE(f.undo.CanUndo());
    // The active layer as reference gives the same region.
    f.control.bucketType = 1;
    Bucket(f, 80, 80);
    EXPECT_EQ(BoundsOfColour(layer, kRed), NRECT(41, 41, 78, 78));
}

TEST(BucketFillTest, ProtectedLineArtFillsOnlyWithCtrl) {
    CommandFixture f;
    CMangaLayer* layer = Outline(f);
    Bucket(f, 40, 80);
    EXPECT_FALSE(f.undo.CanUndo()) << "a click on pure black line art does nothing";
    // The key state is shared by the whole program, so the key has to be released again or the
    // later fills would also run with Ctrl down.
    KeyEventDown(MK_Ctrl);
    Bucket(f, 40, 80);
    KeyEventUp(MK_Ctrl);
    EXPECT_EQ(BoundsOfColour(layer, kRed), NRECT(40, 40, 80, 80)) << "Ctrl fills the line";
    f.control.bucketProtect = false;
    // The outline is red by now and still bounds the inside. This fill makes the inside black, so
    // that the next click lands on pure black with protection off.
    Bucket(f, 80, 80, kBlack);
    Bucket(f, 80, 80, kRed);
    EXPECT_EQ(Pixel(layer, 80, 80), kRed) << "without protection black is filled like any colour";
}

TEST(BucketFillTest, TheSelectionLimitsTheFill) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    // The selection covers x 20 to 119 and y 30 to 79. On the empty layer nothing else could stop
    // the fill, so its bounds come from the selection alone.
    f.Select(NRECT(20, 30, 100, 50));
    Bucket(f, 150, 150);
    EXPECT_FALSE(f.undo.CanUndo()) << "a click on an unselected pixel does nothing";
    Bucket(f, 50, 50);
    EXPECT_EQ(BoundsOfColour(layer, kRed), NRECT(20, 30, 100, 50));
    // A soft selection lets the colour through by its mask.
    f.Undo();
    // The undo has emptied the pixel, so opaque red through a mask of 128 out of 255 must leave
    // alpha 128.
    f.page.ActiveSelect()->m_image.PixelSet(60, 40, Bpp8(128));
    Bucket(f, 50, 50);
    EXPECT_EQ(layer->img32.PixelGet(60, 40).a, 128);
    // Select all does not limit.
    EventSelectAll(&f.event);
    Bucket(f, 200, 200, kBlack);
    // The earlier red rectangle keeps its colour in the middle; the bounds show that black reached
    // all four edges of the page.
    EXPECT_EQ(BoundsOfColour(layer, kBlack), NRECT(0, 0, 256, 256));
}

TEST(BucketFillTest, ToleranceJoinsColoursCloseOverWhite) {
    // Columns of colours: the seed, one level off in each channel (a sum of 3), two levels off
    // (6), alpha one off, and a sum of 7.
    const uint32_t colours[] = {0xFF808080, 0xFF818181, 0xFF828282, 0xFE808080, 0xFF868180};
    // The columns touch in the order of the array, so the fill reaches each one through those
    // before it.
    struct Case {
        int tolerance;
        int columns; // how many of the columns join, from the left
    };
    // Tolerance 1 refuses a sum of 3, tolerance 2 takes 6 but not 7, and tolerance 3 takes 7. With
    // four columns the region is 4 * 20 = 80 pixels wide.
    for (const Case& c : {Case{1, 1}, Case{2, 4}, Case{3, 5}}) {
        SCOPED_TRACE(c.tolerance);
        CommandFixture f;
        CMangaLayer* layer = f.Add(Layer32bpp);
        for (int i = 0; i < 5; ++i) CommandFixture::Paint32(layer, NRECT(20 * i, 0, 20, 50), colours[i]);
        f.control.bucketTolerance = c.tolerance;
        Bucket(f, 5, 5);
        EXPECT_EQ(BoundsOfColour(layer, kRed), NRECT(0, 0, 20 * c.columns, 50));
    }
}

TEST(BucketFillTest, OneBitLayersIgnoreTheTolerance) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer1bpp);
    CommandFixture::Paint1(layer, NRECT(0, 60, 256, 1));
    f.control.bucketType = 1;
    // Such a wide tolerance would be likely to run across the line if it were applied; the row
    // below the line must stay unset.
    f.control.bucketTolerance = 254;
    Bucket(f, 10, 10, kBlack);
    for (int y = 0; y < 60; ++y) ASSERT_EQ(layer->img1.PixelGet(100, y).v, 1) << y;
    EXPECT_EQ(layer->img1.PixelGet(100, 61).v, 0);
}

TEST(BucketFillTest, ExtendGrowsOrShrinksTheRegionSquare) {
    CommandFixture f;
    CMangaLayer* layer = Outline(f);
    f.control.bucketExtend = 3;
    const test::TPageDump before = f.Dump();
    Bucket(f, 80, 80);
    // The inside, 41 to 118, grows by 3 on each side to 38 to 121, which is 84 pixels.
    EXPECT_EQ(BoundsOfColour(layer, kRed), NRECT(38, 38, 84, 84))
        << "over the line and 2 beyond, corners included";
    const NRECT record = f.undo.NextUndo()->m_rect;
    // Inside() asks whether the record holds the given rectangle. A record of the region before
    // growing would leave the outer pixels behind on undo.
    EXPECT_TRUE(record.Inside(NRECT(38, 38, 84, 84))) << "the record covers the grown region";
    f.Undo();
    EXPECT_EQ(test::FirstDifference(f.Dump(), before), "");
    f.control.bucketExtend = -3;
    Bucket(f, 80, 80);
    // Shrinking moves the edges to 44 and 115, so 78 - 2 * 3 = 72 pixels remain.
    EXPECT_EQ(BoundsOfColour(layer, kRed), NRECT(44, 44, 72, 72));
}

TEST(BucketFillTest, ColourZeroErases) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    // An opaque ground cut in two by a black row: the part above is erased and the part below must
    // keep its colour.
    CommandFixture::Paint32(layer, NRECT(0, 0, 256, 256), 0xFF3060A0);
    CommandFixture::Paint32(layer, NRECT(0, 100, 256, 1), kBlack);
    // Blending a fully transparent colour would change nothing, so alpha 0 afterwards shows that
    // the pixels were really cleared.
    Bucket(f, 10, 10, 0);
    EXPECT_EQ(layer->img32.PixelGet(10, 10).a, 0);
    EXPECT_EQ(Pixel(layer, 10, 150), 0xFF3060A0u);
}

TEST(BucketFillTest, OnlyVisibleUnlockedRasterLayersTakeTheColour) {
    const std::function<void(CommandFixture&)> setUps[] = {
        [](CommandFixture& f) { f.Add(LayerText); },
        [](CommandFixture& f) { f.Add(LayerFolder); },
        [](CommandFixture& f) { f.AddVectorLayer(); },
        [](CommandFixture& f) { f.Add(Layer32bpp)->prop.visible = false; },
        [](CommandFixture& f) { f.Add(Layer32bpp)->prop.locked = true; },
    };
    for (const auto& setUp : setUps) {
        CommandFixture f;
        // The outline lies on a layer below, so the merged image offers a region to fill and a
        // refusal must come from the layer added next.
        Outline(f);
        setUp(f);
        const test::TPageDump before = f.Dump();
        for (int type : {0, 1}) {
            f.control.bucketType = type;
            Bucket(f, 80, 80);
        }
        EXPECT_FALSE(f.undo.CanUndo());
        EXPECT_EQ(test::FirstDifference(f.Dump(), before), "");
    }
}

TEST(BucketFillTest, GapClosingStopsAtSmallGaps) {
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        CommandFixture f;
        CMangaLayer* layer = Outline(f);
        // An opening of 6 pixels in the right side.
        CommandFixture::Paint32(layer, NRECT(119, 70, 1, 6), 0);
        f.control.bucketType = type;
        Bucket(f, 80, 80);
        EXPECT_EQ(Pixel(layer, 200, 200), kRed) << "without gap closing the fill runs out";
        // Undoing restores the open outline, so the second fill starts from the same picture as
        // the first.
        f.Undo();
        // At this setting the opening of 6 pixels, rows 70 to 75, counts as closed.
        f.control.bucketGap = 4;
        Bucket(f, 80, 80);
        EXPECT_EQ(Pixel(layer, 80, 80), kRed);
        EXPECT_EQ(Pixel(layer, 119, 72), kRed) << "into the opening";
        EXPECT_EQ(Pixel(layer, 200, 200), 0u) << "not beyond";
        // Two pixels past the line, right in front of the opening, nothing may be painted.
        EXPECT_EQ(Pixel(layer, 121, 72), 0u);
    }
}

uint32_t g_ticks = 0;
// Each reading is one later than the last, so a step timed by two readings lasts at least one
// tick, however fast the machine is.
uint32_t CountingTicks() {
    return ++g_ticks;
}

TEST(BucketFillTest, EveryStepIsTimedInItsSlot) {
    CommandFixture f;
    Outline(f);
    // Gap closing and growing are both switched on, as a step that does not run would leave its
    // slot at zero.
    f.control.bucketGap = 2;
    f.control.bucketExtend = 1;
    MangaBench().ClearBucket();
    NSetTickSource(&CountingTicks);
    Bucket(f, 80, 80);
    // Taken out before the first ASSERT, which leaves the test on failure and would otherwise let
    // the counter run on into other tests.
    NSetTickSource(nullptr);
    ASSERT_TRUE(f.undo.CanUndo());
    for (int slot = 60; slot <= 68; ++slot) EXPECT_GT(MangaBench().Ms(slot), 0u) << slot;
}

TEST(BucketFillTest, AnOffsetLayerIsSearchedWhereItLies) {
    // Whole tiles would put it 72 pixels off, where the click meets empty layer pixels.
    for (int gap : {0, 4}) {
        SCOPED_TRACE(gap);
        CommandFixture f(512, 256);
        CMangaLayer* layer = f.Add(Layer8bpp);
        // With the offset of 200 this block lies at x 200 to 229 on the page, so the click at
        // (210, 20) meets layer pixel (10, 20).
        CommandFixture::Paint8(layer, NRECT(0, 10, 30, 20), 100);
        layer->SetOffset(200, 0);
        f.control.bucketType = 1;
        f.control.bucketGap = gap;
        Bucket(f, 210, 20, kBlack);
        EXPECT_EQ(layer->img8.PixelGet(5, 15).v, 255);
        // The last pixel of the block, which a search shifted by even one pixel would miss.
        EXPECT_EQ(layer->img8.PixelGet(29, 29).v, 255);
        EXPECT_EQ(layer->img8.PixelGet(100, 100).v, 0);
        EXPECT_EQ(layer->img8.PixelGet(30, 15).v, 0);
    }
}

TEST(BucketFillTest, RunningOutOfMemoryFillsRightOrNotAtAll) {
    struct Case {
        const char* what;
        int type, gap;
    };
    for (const Case& c : {Case{"merged", 0, 0}, Case{"merged, gap closing", 0, 4}, Case{"layer", 1, 0},
                          Case{"layer, gap closing", 1, 4}}) {
        SCOPED_TRACE(c.what);
        // Used for the reference fill and for every failing run, so that their page dumps can be
        // compared directly. The outline has an opening, so a fill that lost its gap closing would
        // show as a different page.
        const auto setUp = [&c](CommandFixture& f) {
            CMangaLayer* layer = Outline(f);
            CommandFixture::Paint32(layer, NRECT(119, 70, 1, 6), 0);
            layer->SetOffset(3, 0);
            f.control.bucketType = c.type;
            f.control.bucketGap = c.gap;
        };
        test::TPageDump filled;
        {
            CommandFixture f;
            setUp(f);
            Bucket(f, 80, 80);
            ASSERT_TRUE(f.undo.CanUndo());
            filled = f.Dump();
        }
        bool recorded = false;
        // Each round starts afresh and lets a later allocation fail, until a fill is recorded. The
        // limit merely keeps the loop finite, and reaching it fails the check after the loop.
        for (int at = 0; !recorded && at < 3000; ++at) {
            CommandFixture f;
            setUp(f);
            const test::TPageDump before = f.Dump();
            NImageMallocFailNext(1, at);
            Bucket(f, 80, 80);
            // Switched off before the dump, so that a failure still pending cannot hit anything
            // but the fill.
            NImageMallocFailNext(0);
            recorded = f.undo.CanUndo();
            const test::TPageDump after = f.Dump();
            // There are two allowed outcomes: a recorded fill equal to the one with enough memory,
            // or no record and the page as it was. A half-painted page matches neither.
            EXPECT_EQ(test::FirstDifference(after, recorded ? filled : before), "") << "allocation " << at;
        }
        EXPECT_TRUE(recorded);
    }
}

int g_reports = 0;
int g_stopAt = 0;
bool StopAtReport(CProgressCallbackInfo) {
    // Answers false, meaning cancel, at report number g_stopAt. Counting starts at 1, so 0 lets
    // the fill run to its end.
    return ++g_reports != g_stopAt;
}

// The search reports at the end of each of its stages, and Cancel at any of them leaves the page
// and the history untouched; unstopped, the same fill as without a progress.
TEST(BucketFillTest, CancelBetweenTheStagesChangesNothing) {
    struct Case {
        const char* what;
        int type, gap, stages;
    };
    // The last number is how many reports a complete search makes; gap closing adds stages, so a
    // stage added or removed there must be matched here.
    for (const Case& c : {Case{"merged", 0, 0, 1}, Case{"merged, gap closing", 0, 4, 8},
                          Case{"layer", 1, 0, 1}, Case{"layer, gap closing", 1, 4, 7}}) {
        SCOPED_TRACE(c.what);
        for (int stopAt = 0; stopAt <= c.stages; ++stopAt) {
            SCOPED_TRACE(stopAt);
            CommandFixture f;
            CMangaLayer* layer = Outline(f);
            f.control.bucketType = c.type;
            f.control.bucketGap = c.gap;
            const test::TPageDump before = f.Dump();
            // The counters are globals that outlive each run, so both are set anew before the
            // fill.
            g_reports = 0;
            g_stopAt = stopAt;
            Bucket(f, 80, 80, kRed, &StopAtReport);
            if (stopAt == 0) {
                EXPECT_EQ(g_reports, c.stages);
                EXPECT_EQ(Pixel(layer, 80, 80), kRed);
                EXPECT_TRUE(f.undo.CanUndo());
            } else {
                // No report may follow the cancelled one, which shows that the search stopped
                // there.
                EXPECT_EQ(g_reports, stopAt);
                EXPECT_EQ(test::FirstDifference(f.Dump(), before), "");
                EXPECT_FALSE(f.undo.CanUndo());
            }
        }
    }
}

} // namespace
} // namespace kiln
