/*
 * Checks the arithmetic that ties a list to its scroll bar: when the bar is enabled, how far it
 * may go, and which row lies under a pointer or inside the view. A fake bar records what is set on
 * it, and its state carries over between calls within a test, so the order of the fits matters.
 */
#include "core/panelviews/list_rows.h"
#include "core/panelviews/scroll_bar_fit.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::FakeScrollBar;

TEST(ScrollBarFit, ARowTallerThanTheAreaEnablesTheBar) {
    FakeScrollBar bar;
    bar.position = 7;
    FitScrollBar(&bar, 5, 40, 200); // exactly fills the area
    EXPECT_FALSE(bar.enabled);
    EXPECT_EQ(bar.position, 0);

    FitScrollBar(&bar, 5, 40, 199); // one pixel more than the area
    EXPECT_TRUE(bar.enabled);
    EXPECT_EQ(bar.minimum, 0);
    EXPECT_EQ(bar.maximum, 200);
    EXPECT_EQ(bar.page, 200);
    EXPECT_EQ(bar.smallChange, 13);
    EXPECT_EQ(bar.largeChange, 40);

    // This form takes the area first and then the content height. The page equals the area here,
    // whereas the row form above sets it one larger, 200 for 199.
    FitScrollBar(&bar, 300, 1000); // pixel content keeps its page as it is
    EXPECT_EQ(bar.maximum, 1000);
    EXPECT_EQ(bar.page, 300);
    EXPECT_EQ(bar.smallChange, 16);
    EXPECT_EQ(bar.largeChange, 32);
    FitScrollBar(&bar, 300, 300);
    EXPECT_FALSE(bar.enabled);
}

TEST(ScrollBarFit, ClampsKeepTheLastRowAtTheBottomAndLeaveADisabledBarAlone) {
    FakeScrollBar bar;
    FitScrollBar(&bar, 20, 40, 200); // max 800, page 201
    // 599 is the old limit, maximum 800 less page 201. With ten rows the maximum drops to 400 and
    // the limit to 199.
    bar.position = 599;
    FitScrollBar(&bar, 10, 40, 200); // the list shrank while scrolled to its bottom
    ForceScrollBar(&bar);
    EXPECT_EQ(bar.position, 400 - 201);
    ForceScrollBar(&bar); // within the limit: left as it is
    EXPECT_EQ(bar.position, 199);

    ForceSetScrollBar(&bar, -5);
    EXPECT_EQ(bar.position, 0);
    ForceSetScrollBar(&bar, 120);
    EXPECT_EQ(bar.position, 120);
    ForceSetScrollBar(&bar, 5000);
    EXPECT_EQ(bar.position, 199);

    // Two rows need 80 of 200 pixels, so the bar is disabled. Position and counter are set after
    // the fit, so any write by the two calls below would show.
    FitScrollBar(&bar, 2, 40, 200);
    bar.position = 50;
    bar.positionSets = 0;
    ForceSetScrollBar(&bar, 10);
    ForceScrollBar(&bar);
    EXPECT_EQ(bar.position, 50);
    EXPECT_EQ(bar.positionSets, 0);

    EXPECT_EQ(ScrollBarPos(nullptr), 0);
    FitScrollBar(nullptr, 5, 40, 10); // no bar: nothing to do
}

TEST(ListRows, APointerOffTheSurfaceHitsNoDocumentRowHoweverScrolled) {
    struct Case {
        int y, scroll;
        bool onSurface;
        int row, offset;
    };
    // Ten rows of 40 on a 100-pixel surface.
    const Case cases[] = {
        {0, 0, true, 0, 0},     {39, 0, true, 0, 39},   {40, 0, true, 1, 0},    {99, 0, true, 2, 19},
        {-1, 0, true, -1, 0},   {-1, 60, true, -1, 0},  {100, 0, true, -1, 0},  {100, 0, false, 2, 20},
        {50, 330, true, 9, 20}, {80, 330, true, -1, 0}, {-1, 60, false, 1, 19},
    };
    for (const Case& c : cases) {
        // The row is (y + scroll) / 40 and the offset its remainder: 50 + 330 = 380 gives row 9,
        // offset 20, while 80 + 330 = 410 is past the tenth row. With onSurface set, a y outside 0
        // to 99 hits nothing, even where the sum would give a row.
        const TListHit hit = ListRowAt(c.y, c.scroll, 40, 10, 100, c.onSurface);
        EXPECT_EQ(hit.row, c.row) << c.y << " " << c.scroll;
        if (hit.row != -1) {
            EXPECT_EQ(hit.offset, c.offset) << c.y << " " << c.scroll;
        }
    }
    EXPECT_EQ(NewestFirst(10, 0), 9);
    EXPECT_EQ(NewestFirst(10, 10), -1);
    // The view covers 50 to 150. Row 1 is cut at the top and row 3, from 120 to 160, at the
    // bottom; end is one past the last shown row.
    const TShownRows shown = ShownRows(50, 40, 10, 100);
    EXPECT_EQ(shown.first, 1);
    EXPECT_EQ(shown.end, 4);
}

} // namespace
} // namespace kiln
