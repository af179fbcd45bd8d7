// The magic wand: the region it finds on the merged image, a layer or a vector layer's objects,
// combined into the selection as new, added or subtracted, with the selection bounding the
// search, grown or shrunk, and one undo step back to the old mask and kind.
#include "commands/command_fixture.h"
#include "core/commands/manga_wand.h"
#include "core/commands/select_commands.h"
#include "core/control/select_limits.h"
#include "core/image/image_malloc.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::CommandFixture;

void Wand(CommandFixture& f, int x, int y, int op = SelectOpNew, int extend = 0) {
    EventSelectWand(&f.event, x, y, op, extend, nullptr);
}
// A 32-bit layer painted with a blue square (60, 60, 50, 40).
CMangaLayer* Square(CommandFixture& f) {
    CMangaLayer* layer = f.Add(Layer32bpp);
    CommandFixture::Paint32(layer, NRECT(60, 60, 50, 40), 0xFF2040C0);
    return layer;
}

TEST(WandTest, NewReplacesTheSelectionAsOneStep) {
    CommandFixture f;
    Square(f);
    f.Select(NRECT(0, 0, 20, 20));
    const test::TPageDump before = f.Dump();
    Wand(f, 70, 70);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Select (Auto)");
    EXPECT_EQ(f.undo.NextUndo()->m_rect, NRECT(0, 0, 256, 256)) << "the record covers the whole mask";
    EXPECT_EQ(f.SelectedBounds(255), NRECT(60, 60, 50, 40));
    EXPECT_EQ(f.Selected(10, 10), 0);
    EXPECT_EQ(f.page.ActiveSelect()->m_type, SelectShape);
    f.Undo();
    EXPECT_EQ(test::FirstDifference(f.Dump(), before), "");
    EXPECT_EQ(f.page.ActiveSelect()->m_type, SelectRect) << "the old kind comes back";
}

TEST(WandTest, AddAndSubtractCombineWithTheSelection) {
    CommandFixture f;
    Square(f);
    // The selection itself does not bound the search here.
    f.control.wandRef = false;
    f.Select(NRECT(0, 0, 80, 80));
    Wand(f, 70, 70, SelectOpAdd);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Select (+Auto)");
    EXPECT_EQ(f.Selected(10, 10), 255);
    EXPECT_EQ(f.Selected(100, 90), 255);
    EXPECT_EQ(f.Selected(100, 10), 0);

    // Subtracting an anti-aliased region lowers every value by the region's own.
    CommandFixture region, whole;
    for (CommandFixture* g : {&region, &whole}) {
        Square(*g);
        g->control.wandAA = true;
    }
    Wand(region, 70, 70);
    EventSelectAll(&whole.event);
    Wand(whole, 70, 70, SelectOpSubtract);
    EXPECT_EQ(whole.undo.NextUndo()->m_label, "Select (-Auto)");
    int edges = 0;
    for (int y = 50; y < 110; ++y)
        for (int x = 50; x < 120; ++x) {
            const int f = region.Selected(x, y);
            ASSERT_EQ(whole.Selected(x, y), 255 - f) << x << "," << y;
            edges += f > 0 && f < 255;
        }
    EXPECT_GT(edges, 0);
}

TEST(WandTest, TheSelectionBoundsTheSearch) {
    // An empty page: without the selection every click would take all of it.
    CommandFixture f;
    f.Add(Layer32bpp);
    const NRECT box(50, 60, 100, 80);
    const auto region = [&](int x, int y) {
        f.Select(box);
        Wand(f, x, y);
        return f.SelectedBounds(255);
    };
    EXPECT_EQ(region(100, 100), box) << "from inside";
    const NRECT outside = region(10, 10);
    EXPECT_EQ(outside, NRECT(0, 0, 256, 256));
    EXPECT_EQ(f.Selected(100, 100), 0) << "from outside";
    // Gap closing: only a click outside is bounded.
    f.control.wandGap = 2;
    EXPECT_EQ(region(100, 100), NRECT(0, 0, 256, 256));
    EXPECT_EQ(f.Selected(10, 10), 255);
    region(10, 10);
    EXPECT_EQ(f.Selected(10, 10), 255);
    EXPECT_EQ(f.Selected(100, 100), 0);
    // Without the switch the selection plays no part.
    f.control.wandGap = 0;
    f.control.wandRef = false;
    EXPECT_EQ(region(100, 100), NRECT(0, 0, 256, 256));
}

TEST(WandTest, ALayerIsSearchedInItsOwnPixelsAndLandsAtItsPlace) {
    for (int gap : {0, 2}) {
        SCOPED_TRACE(gap);
        CommandFixture f(512, 384);
        CMangaLayer* layer = f.Add(Layer8bpp);
        CommandFixture::Paint8(layer, NRECT(10, 10, 30, 30), 200);
        layer->SetOffset(256, 128);
        // Hidden and locked layers are searched like any other.
        layer->prop.visible = false;
        layer->prop.locked = true;
        f.control.wandType = 1;
        f.control.wandGap = gap;
        Wand(f, 256 + 15, 128 + 15);
        EXPECT_EQ(f.SelectedBounds(255), NRECT(266, 138, 30, 30));
    }
}

TEST(WandTest, AVectorLayerIsSearchedOnItsDrawnObjects) {
    CommandFixture f;
    f.AddVectorLayer();
    f.control.wandType = 1;
    Wand(f, 50, 45);
    EXPECT_EQ(f.Selected(50, 45), 255);
    EXPECT_EQ(f.Selected(10, 10), 0);
    EXPECT_EQ(f.Selected(120, 110), 0);
    const NRECT r = f.SelectedBounds(255);
    EXPECT_TRUE(NRECT(38, 38, 34, 24).Inside(r)) << "the drawn rectangle, give or take its edge";
}

TEST(WandTest, ExtendGrowsEvenANothingAndNothingElseChanges) {
    CommandFixture f;
    Square(f);
    f.Select(NRECT(0, 0, 20, 20));
    Wand(f, 300, 10);
    EXPECT_FALSE(f.undo.CanUndo()) << "nothing found, nothing grown: no step";
    Wand(f, 300, 10, SelectOpNew, 5);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Select (Auto)");
    EXPECT_FALSE(SelectHasContent(f.page.ActiveSelect()->m_image)) << "a new nothing replaces the selection";
    f.Undo();
    EXPECT_FALSE(f.undo.CanUndo()) << "one step";
    // A region found is grown square, or shrunk.
    Wand(f, 70, 70, SelectOpNew, 3);
    EXPECT_EQ(f.SelectedBounds(255), NRECT(57, 57, 56, 46));
    Wand(f, 70, 70, SelectOpNew, -3);
    EXPECT_EQ(f.SelectedBounds(255), NRECT(63, 63, 44, 34));
}

TEST(WandTest, RunningOutOfMemoryLeavesTheSelection) {
    for (int gap : {0, 2}) {
        SCOPED_TRACE(gap);
        test::TPageDump selected;
        {
            CommandFixture f;
            Square(f);
            f.control.wandGap = gap;
            Wand(f, 70, 70, SelectOpNew, 2);
            selected = f.Dump();
        }
        bool recorded = false;
        for (int at = 0; !recorded && at < 3000; ++at) {
            CommandFixture f;
            Square(f);
            f.control.wandGap = gap;
            f.Select(NRECT(0, 0, 20, 20));
            const test::TPageDump before = f.Dump();
            NImageMallocFailNext(1, at);
            Wand(f, 70, 70, SelectOpNew, 2);
            NImageMallocFailNext(0);
            recorded = f.undo.CanUndo();
            if (recorded) {
                EXPECT_EQ(test::FirstDifference(f.Dump(), selected), "") << "allocation " << at;
            } else {
                EXPECT_EQ(test::FirstDifference(f.Dump(), before), "") << "allocation " << at;
            }
        }
        EXPECT_TRUE(recorded);
    }
}

} // namespace
} // namespace kiln
