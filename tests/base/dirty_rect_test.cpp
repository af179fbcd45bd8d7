/*
 * Checks CDirtyRect, a grid of square cells that records which parts of an area were touched.
 * Resize sets the grid, Add and Set mark cells, and the marks are read back as one bounding
 * rectangle or as a list of cells. GetRectsOnce also remembers what it has reported until SetNull.
 */
#include "core/base/dirty_rect.h"
#include "nrect_printer.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace kiln {
namespace {

TEST(DirtyRectTest, MarksTheCellsARectangleTouches) {
    CDirtyRect grid;
    grid.Resize(300, 200, 128);
    // Partial cells count: 300 / 128 rounds up to 3 columns and 200 / 128 to 2 rows.
    EXPECT_EQ(grid.Columns(), 3);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_TRUE(grid.IsNull());

    grid.Add(250, 190, 100, 100); // reaches past the grid: only cells inside are marked
    EXPECT_FALSE(grid.IsNull());
    // Whole cells are reported, so the right edge is 384 although the area is 300 wide.
    EXPECT_EQ(grid.GetRect(), NRECT(128, 128, 256, 128));
    // The stray entry shows that GetRects replaces the list's contents.
    std::vector<NRECT> rects{{9, 9, 9, 9}};
    grid.GetRects(rects);
    EXPECT_EQ(rects, (std::vector<NRECT>{{128, 128, 128, 128}, {256, 128, 128, 128}}));
}

TEST(DirtyRectTest, ReportsEachCellOnceUntilCleared) {
    CDirtyRect grid;
    grid.Resize(300, 200, 128);
    grid.Add(250, 190, 100, 100);
    std::vector<NRECT> rects;
    grid.GetRectsOnce(rects);
    EXPECT_EQ(rects, (std::vector<NRECT>{{128, 128, 128, 128}, {256, 128, 128, 128}}));

    grid.Add(0, 0, 10, 10);
    grid.Add(130, 130, 1, 1); // already reported: stays quiet
    grid.GetRectsOnce(rects);
    EXPECT_EQ(rects, (std::vector<NRECT>{{0, 0, 128, 128}}));
    grid.GetRectsOnce(rects);
    EXPECT_TRUE(rects.empty());

    // SetNull also forgets what was reported, so the same cell shows up again below.
    grid.SetNull();
    EXPECT_TRUE(grid.IsNull());
    EXPECT_EQ(grid.GetRect(), NRECT());
    grid.Add(130, 130, 1, 1);
    grid.GetRectsOnce(rects);
    EXPECT_EQ(rects, (std::vector<NRECT>{{128, 128, 128, 128}}));
}

TEST(DirtyRectTest, IgnoresWhatLiesOutsideTheGrid) {
    CDirtyRect grid;
    grid.Resize(256, 256, 64);
    grid.Add(NRECT());
    grid.Add(-100, -100, 50, 50);
    grid.Add(300, 0, 10, 10);
    grid.Set(-1, 0, true);
    // 256 / 64 gives columns 0 to 3, so -1 and 4 both miss the grid.
    grid.Set(4, 0, true);
    EXPECT_TRUE(grid.IsNull());
    grid.Add(-10, -10, 20, 20);
    grid.Set(3, 3, true);
    EXPECT_EQ(grid.GetRect(), NRECT(0, 0, 256, 256));
    grid.Set(3, 3, false);
    EXPECT_EQ(grid.GetRect(), NRECT(0, 0, 64, 64));
}

TEST(DirtyRectTest, ResizeWithoutACellSizeChangesNothing) {
    CDirtyRect grid;
    grid.Resize(300, 200, 128);
    grid.Add(0, 0, 1, 1);
    grid.Resize(1000, 1000, 0);
    EXPECT_EQ(grid.Columns(), 3);
    EXPECT_EQ(grid.GetRect(), NRECT(0, 0, 128, 128));
}

TEST(DirtyRectTest, AGridTooLargeToHoldFallsBackToOneCell) {
    CDirtyRect grid;
    grid.Resize(INT_MAX, INT_MAX, 1);
    EXPECT_EQ(grid.Columns(), 1);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.CellSize(), 128);
    grid.Add(500, 500, 10, 10); // outside the one cell: dropped
    EXPECT_TRUE(grid.IsNull());
    grid.Add(5, 5, 10, 10);
    EXPECT_EQ(grid.GetRect(), NRECT(0, 0, 128, 128));
}

TEST(DirtyRectTest, StaysUsableAfterFree) {
    CDirtyRect grid;
    grid.Resize(1000, 1000, 128);
    grid.Free();
    // Column 900 / 128 = 7 is outside the single 128 cell that remains after Free.
    grid.Add(900, 900, 10, 10);
    grid.Add(1, 1, 1, 1);
    EXPECT_EQ(grid.GetRect(), NRECT(0, 0, 128, 128));
}

} // namespace
} // namespace kiln
