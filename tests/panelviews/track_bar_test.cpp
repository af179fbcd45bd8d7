/*
 * Tests three kinds of slider and the level ramp they can be filled with. CMultiTrackBar holds
 * several handles that limit one another, CSingleTrackBar maps its knob to a value through a table
 * of positions, and CStepTrackBar fills whole cells. They share one course: InitPos and the range
 * come first, a press inside the rectangle starts a drag and moves the value at once, and later
 * moves count anywhere until the release. Pixels are read in the bar's own coordinates, mouse
 * positions are given in those of its parent.
 */
#include "core/panelviews/multi_track_bar.h"
#include "core/panelviews/single_track_bar.h"
#include "core/panelviews/step_track_bar.h"
#include "core/panelviews/track_bar_draw.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

constexpr TBpp32 kDisabledGrey = Bpp32(0xFFC0C0C0);
constexpr TBpp32 kFrameGrey = Bpp32(0xFF606060);

// A bar at (10, 20) of 100 x 10 over 0..100, its handles at the values.
CMultiTrackBar MultiBar(std::initializer_list<double> values) {
    CMultiTrackBar bar;
    // The range has to be set before the handles are added, because AddPos holds each value to the
    // limits.
    bar.InitPos(10, 20, 100, 10);
    bar.InitRange(0, 100, 100);
    for (double v : values) bar.AddPos(v);
    return bar;
}

TEST(TrackBarDraw, TheLevelRampRunsFromTheLightToTheStrongHighlightWithAnEdgeLine) {
    CImage32 image(100, 4);
    image.Fill(Bpp32(0xFFFFFFFF));
    DrawTrackbarGrad(image, 60);
    EXPECT_EQ(image.PixelGet(0, 0), Bpp32(0xFFC8E3F3));
    // Column 60 is the edge line in the strong colour, and the pixel right of it keeps the
    // background.
    EXPECT_EQ(image.PixelGet(60, 3), Bpp32(0xFF3399FF));
    EXPECT_EQ(image.PixelGet(61, 3), Bpp32(0xFFFFFFFF));
    const TBpp32 mid = image.PixelGet(50, 2);
    EXPECT_LT(mid.r, 0xC8);
    EXPECT_GT(mid.r, 0x80);
    DrawTrackbarGrad(image, -1);  // nothing
    // With the level beyond the image the edge line falls outside, so the last column shows ramp
    // and not the strong colour.
    DrawTrackbarGrad(image, 500); // clipped, no edge line
    EXPECT_NE(image.PixelGet(99, 0), Bpp32(0xFF3399FF));
}

TEST(MultiTrackBar, HandlesKeepTheirGapAndLimits) {
    CMultiTrackBar bar = MultiBar({10, 11});
    // Handles stay at least 1 apart here: 30 is held to 11 - 1, and 5 below is held to 10 + 1.
    // SetPosForce passes over the neighbours.
    bar.SetPos(0, 30);
    EXPECT_EQ(bar.Pos(0), 10.0) << "held below its upper neighbour";
    bar.SetPos(1, 5);
    EXPECT_EQ(bar.Pos(1), 11.0) << "held above its lower neighbour";
    bar.SetPosForce(1, 5);
    EXPECT_EQ(bar.Pos(1), 5.0);
    // AddPos keeps to the limits but not to the order, so index 2 gets 100 and index 3 gets 0.
    bar.AddPos(150);
    bar.AddPos(-5);
    EXPECT_EQ(bar.Pos(2), 100.0);
    EXPECT_EQ(bar.Pos(3), 0.0);
    // A missing index reads as 0, the same as a handle standing at 0; ExistsIndex tells them
    // apart.
    EXPECT_EQ(bar.Pos(9), 0.0);
    EXPECT_FALSE(bar.ExistsIndex(4));

    CMultiTrackBar levels; // black point, gamma, white point
    levels.InitPos(0, 0, 256, 10);
    levels.InitRange(0, 255, 255);
    for (double v : {0.0, 50.0, 255.0}) levels.AddPos(v);
    levels.SetPos(0, 40);
    levels.SetMiddle(1);
    // Half-way between its neighbours: (40 + 255) / 2.
    EXPECT_EQ(levels.Pos(1), 147.5);
    levels.SetMiddle(0); // needs both neighbours
    EXPECT_EQ(levels.Pos(0), 40.0);
    levels.InitRange(50, 50, 10); // an empty range is refused
    // UpperLimit and LowerLimit change their argument in place. The 255 shows that the refused
    // range left the old one standing.
    double v = 300;
    levels.UpperLimit(v);
    EXPECT_EQ(v, 255.0);
    levels.SetMinOp(20);
    v = 3;
    levels.LowerLimit(v);
    EXPECT_EQ(v, 20.0);
    EXPECT_EQ(levels.Pos(0), 40.0) << "a new lower limit moves no handle";
}

TEST(MultiTrackBar, APressTakesTheNearestHandleAndMovesItAtOnce) {
    struct Case {
        int x, y, index;
        double value;
    };
    // Handles at 20 and 40 of a 100-pixel bar over 0..100, placed at x 10.
    const Case cases[] = {
        {10 + 30, 25, 0, 30.0}, // half-way: the lower index
        {10 + 31, 25, 1, 31.0},  {10 + 5, 20, 0, 5.0},   {10 + 99, 29, 1, 99.0},
        {10 + 100, 25, -1, 0.0}, {10 + 50, 30, -1, 0.0}, {9, 25, -1, 0.0},
    };
    for (const Case& c : cases) {
        CMultiTrackBar bar = MultiBar({20, 40});
        bar.OnMouseDown(c.x, c.y);
        EXPECT_EQ(bar.Dragging(), c.index != -1) << c.x << ", " << c.y;
        if (c.index == -1) continue;
        EXPECT_EQ(bar.DragIndex(), c.index) << c.x;
        EXPECT_EQ(bar.Pos(c.index), c.value) << c.x;
    }
    CMultiTrackBar bar = MultiBar({20, 40});
    bar.OnMouseDown(10 + 45, 25);
    bar.OnMouseMove(500, -40); // anywhere: the limits hold it
    EXPECT_EQ(bar.Pos(1), 100.0);
    bar.OnMouseUp(500, -40);
    bar.OnMouseMove(10 + 60, 25);
    EXPECT_EQ(bar.Pos(1), 100.0) << "released";

    // A disabled bar ignores the press and is drawn grey, its frame included.
    bar.enabled = false;
    bar.OnMouseDown(10 + 45, 25);
    EXPECT_FALSE(bar.Dragging());
    bar.UpdateView();
    EXPECT_EQ(bar.PixelGet(50, 5), kDisabledGrey);
    EXPECT_EQ(bar.PixelGet(0, 0), kDisabledGrey);
}

TEST(MultiTrackBar, OneHandleDrawsALevelSeveralDrawTrianglesOrArrows) {
    CMultiTrackBar one = MultiBar({25});
    one.UpdateView();
    // A single handle is shown as a filled level, with the edge line at its column and white to
    // the right.
    EXPECT_EQ(one.PixelGet(25, 5), Bpp32(0xFF3399FF));
    EXPECT_EQ(one.PixelGet(30, 5), Bpp32(0xFFFFFFFF));
    EXPECT_EQ(one.PixelGet(0, 0), kFrameGrey);
    EXPECT_EQ(one.PixelGet(99, 9), kFrameGrey);

    CMultiTrackBar two = MultiBar({25, 75});
    two.UpdateView();
    EXPECT_EQ(two.PixelGet(75, 5), Bpp32(0xFF000000)) << "inside the second triangle";
    EXPECT_EQ(two.PixelGet(50, 5), Bpp32(0xFFFFFFFF));

    CImage32 arrow(5, 3);
    arrow.Fill(Bpp32(0xFFFF0000));
    arrow.PixelSet(2, 1, Bpp32(0xFF0000FF));
    // Arrows belong to handles by index, so this first one serves handle 0. Being 5 wide it starts
    // at column 25 - 2, and the second argument puts its top at row 4.
    two.AddArrow(arrow, 4);
    EXPECT_EQ(two.ArrowNum(), 1);
    EXPECT_EQ(two.ArrowImg(1), nullptr);
    two.UpdateView();
    EXPECT_EQ(two.PixelGet(23, 4), Bpp32(0xFFFF0000)) << "handle 0's arrow, centred";
    EXPECT_EQ(two.PixelGet(25, 5), Bpp32(0xFFFFFFFF)) << "its key pixel";
    EXPECT_EQ(two.PixelGet(75, 5), Bpp32(0xFF000000)) << "handle 1 keeps its triangle";

    CImage32 dialog(200, 50);
    dialog.Fill(Bpp32(0xFF000000));
    // Blt and Display both use the position from InitPos, so the bar's corner lands at (10, 20).
    two.Blt(&dialog);
    EXPECT_EQ(dialog.PixelGet(10, 20), kFrameGrey);
    test::FakeWindow window;
    two.Display(&window);
    ASSERT_EQ(window.areas.size(), 1u);
    EXPECT_EQ(window.last.clientX, 10);
    EXPECT_EQ(window.last.clientY, 20);
}

TEST(SingleTrackBar, TheKnobFollowsTheTableBothWays) {
    CSingleTrackBar bar;
    bar.InitPos(0, 0, 120, 12);
    bar.SetValue(10);
    EXPECT_EQ(bar.GetValue(), 999999.0) << "until the host sets a minimum";
    bar.SetMinValue(1);
    // Each entry pairs a fraction of the width with a value, and values between entries are
    // interpolated. So 25 puts the knob at 0.5 * 120, which is 60.
    bar.AddPosValue(0, 0);
    bar.AddPosValue(0.5, 25);
    bar.AddPosValue(1, 100);
    bar.SetValue(25);
    EXPECT_EQ(bar.Knob(), 60.0);
    bar.SetValue(0.5);
    EXPECT_EQ(bar.GetValue(), 1.0);

    bar.OnMouseDown(90, 6);
    // 90 / 120 is 0.75, half-way between the last two entries: 25 + 0.5 * 75 is 62.5.
    EXPECT_EQ(bar.GetValue(), 62.5);
    EXPECT_EQ(bar.PixelGet(90, 6), Bpp32(0xFF3399FF)) << "a press redraws";
    bar.OnMouseMove(-30, 6);
    // SetValue respects the minimum of 1, but a drag is limited by the table alone and reaches its
    // first value, 0.
    EXPECT_EQ(bar.GetValue(), 0.0) << "a drag may go below the minimum";
    bar.OnMouseMove(400, 6);
    EXPECT_EQ(bar.GetValue(), 100.0);
    bar.OnMouseUp(400, 6);
    bar.OnMouseDown(120, 6); // right of the rectangle
    EXPECT_FALSE(bar.Dragging());
}

TEST(StepTrackBar, CellsFillUpToTheValue) {
    CStepTrackBar bar;
    bar.InitPos(10, 0, 100, 12);
    bar.InitRange(1, 5, 2);
    // Both ends count, so 1 to 5 makes 5 cells of 20 pixels. An offset of 45 falls into the third
    // cell, which is value 3.
    EXPECT_EQ(bar.Step(), 5);
    bar.OnMouseDown(10 + 45, 6);
    EXPECT_EQ(bar.value, 3.0);
    // Cell k spans x = (k - 1) x 20 + 1 .. + 17.
    EXPECT_EQ(bar.PixelGet(41, 6), Bpp32(0xFFA3D3F5));
    EXPECT_EQ(bar.PixelGet(58, 6), Bpp32(0xFFA3D3F5));
    // The border colour fills the gap between two cells; column 61 begins cell 4, which is above
    // the value and stays white.
    EXPECT_EQ(bar.PixelGet(59, 6), Bpp32(0xFF808080));
    EXPECT_EQ(bar.PixelGet(61, 6), Bpp32(0xFFFFFFFF));
    EXPECT_EQ(bar.PixelGet(61, 0), Bpp32(0xFF808080));
    bar.OnMouseMove(500, 6);
    EXPECT_EQ(bar.value, 5.0);
    bar.OnMouseMove(-500, 6);
    EXPECT_EQ(bar.value, 1.0);
    bar.OnMouseUp(0, 0);
    bar.SetValue(9);
    EXPECT_EQ(bar.value, 5.0);
    bar.OnMouseDown(10 + 100, 6); // just right of it
    EXPECT_FALSE(bar.Dragging());

    bar.enabled = false;
    bar.OnMouseDown(10 + 45, 6);
    EXPECT_FALSE(bar.Dragging());
    bar.UpdateView();
    EXPECT_EQ(bar.PixelGet(41, 6), kDisabledGrey);

    CStepTrackBar empty;
    // A range with its ends reversed still gives one step, so the count does not reach zero.
    empty.InitRange(5, 1, 3);
    EXPECT_EQ(empty.Step(), 1);
}

TEST(StepTrackBar, MoreCellsThanPixelsGiveCellsOfOnePixel) {
    CStepTrackBar bar;
    bar.InitPos(0, 0, 50, 8);
    // Far more cells than the 50 pixels can hold, so a cell is one pixel wide and the offset
    // itself becomes the value.
    bar.InitRange(0, 1e9, 0);
    bar.OnMouseDown(30, 4);
    EXPECT_EQ(bar.value, 30.0);
    bar.OnMouseMove(49, 4);
    EXPECT_EQ(bar.value, 49.0);
    // The new range is set while the button is still held, and the drag goes on. 100 cells in 50
    // pixels are one pixel wide again, which puts values above 50 out of reach.
    bar.InitRange(0, 99, 0);
    bar.OnMouseMove(80, 4);
    EXPECT_EQ(bar.value, 50.0) << "no further than the bar's width";
    EXPECT_EQ(bar.PixelGet(10, 4), Bpp32(0xFF808080)) << "one-pixel cells leave only the border colour";
}

} // namespace
} // namespace kiln
