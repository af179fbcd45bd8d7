// The rubber bands a shape gesture leaves for the canvas to paint, in client pixels.
#include "control/gesture_fixture.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::GestureFixture;

// Builds an expected shape so that tests can compare the whole preview list, which also catches
// leftover or extra shapes.
TPreviewShape Shape(TPreviewShape::TKind kind, std::vector<CVector2d> points) {
    return {kind, std::move(points)};
}

// A rectangle is stored as a corner and a signed size. Dragging from (100, 100) to (60.4, 70.2)
// gives -39.6 by -29.8, which ends up as -40 by -30. Keeping the aspect uses the longer side for
// both, -40 by -40. Centring mirrors the drag around the press point, so the corner becomes (140,
// 130) and the size doubles to -80 by -60.
TEST(RubberBandTest, RectanglesFollowTheirAspectAndCentreOptions) {
    struct Case {
        bool aspect, centre;
        CVector2d corner, size;
    };
    const Case cases[] = {
        {false, false, {100, 100}, {-40, -30}},
        {true, false, {100, 100}, {-40, -40}},
        {false, true, {140, 130}, {-80, -60}},
        {true, true, {140, 140}, {-80, -80}},
    };
    for (const Case& c : cases) {
        GestureFixture f;
        f.tool.SetFillRect();
        f.control.fillAspect = c.aspect;
        f.control.fillCenter = c.centre;
        f.Press(100, 100);
        f.Move(60.4, 70.2);
        EXPECT_EQ(f.Previews(), std::vector{Shape(TPreviewShape::Rect, {c.corner, c.size})})
            << c.aspect << c.centre;
    }
}

TEST(RubberBandTest, TheWindowIsToldToPaintOnceTheNewBandIsComplete) {
    GestureFixture f;
    f.tool.SetFillEllipse();
    size_t painted = 0;
    // The count is taken inside the callback, so a notification sent before the band was stored
    // would leave 0 here, even if the band appeared later.
    f.view.onDisplay = [&] { painted = f.Previews().size(); };
    f.Press(100, 100);
    f.Move(150, 140);
    EXPECT_EQ(painted, 1u);
}

TEST(RubberBandTest, RoundedCornersOnlyWithTheirOption) {
    for (const bool round : {false, true}) {
        GestureFixture f;
        f.tool.SetSelectRect();
        f.control.selectRound = round;
        f.Press(100, 100);
        f.Move(200, 160);
        ASSERT_EQ(f.Previews().size(), 1u);
        const TPreviewShape& s = f.Previews()[0];
        EXPECT_EQ(s.kind, round ? TPreviewShape::Polygon : TPreviewShape::Rect);
        if (round) {
            // A rounded outline is a polygon that repeats its first point at the end to close
            // itself.
            EXPECT_EQ(s.points.front(), s.points.back());
        }
    }
}

TEST(RubberBandTest, EllipsesSpanTheDraggedBox) {
    GestureFixture f;
    f.tool.SetSelectEllipse();
    f.Press(100, 100);
    f.Move(160, 130);
    // Unlike a rectangle, an ellipse stores two opposite corners: the second point is the pointer
    // position, not the size 60 by 30.
    EXPECT_EQ(f.Previews(), std::vector{Shape(TPreviewShape::Ellipse, {{100, 100}, {160, 130}})});
}

TEST(RubberBandTest, APolygonOfOnePointShowsTheLineToThePointerAndWithClosingTheLineBack) {
    GestureFixture f;
    f.tool.SetFillPolygon();
    // The point is placed directly in the event object's polygon, so no click is needed; the hover
    // then supplies the line's free end.
    f.event.Polygon() = {{50, 50}};
    f.Hover(80, 90);
    const TPreviewShape out = Shape(TPreviewShape::Line, {{50, 50}, {80, 90}});
    const TPreviewShape back = Shape(TPreviewShape::Line, {{80, 90}, {50, 50}});
    f.event.Display().DisplayPolygon(f.window, false);
    EXPECT_EQ(f.Previews(), std::vector{out});
    f.event.Display().DisplayPolygon(f.window, true);
    // Two lines rather than three: the second call replaces the band of the first instead of
    // adding to it.
    EXPECT_EQ(f.Previews(), (std::vector{out, back}));
}

// The drag covers 60 across and 10 down, so snapping flattens it to a horizontal line ending at y
// = 100, while the free line ends at y = 110. Shift has opposite effects for the two tools.
TEST(RubberBandTest, PanelDivisionSnapsWithoutShiftAndGradationWithIt) {
    struct Case {
        bool division, shift;
        CVector2d end;
    };
    const Case cases[] = {{true, false, {160, 100}},
                          {true, true, {160, 110}},
                          {false, false, {160, 110}},
                          {false, true, {160, 100}}};
    for (const Case& c : cases) {
        GestureFixture f;
        c.division ? f.tool.SetDiv() : f.tool.SetGrad();
        if (c.shift) f.Down(KeyShift);
        f.Press(100, 100);
        f.Move(160, 110);
        EXPECT_EQ(f.Previews(), std::vector{Shape(TPreviewShape::Line, {{100, 100}, c.end})})
            << c.division << c.shift;
    }
}

TEST(RubberBandTest, NothingWhileTheSelectionMovesAndNothingAfterTheRelease) {
    GestureFixture f;
    f.tool.SetSelectRect();
    f.Press(100, 100);
    f.event.Mouse().selectMove = true;
    // Taken after the press, so the later comparison counts only repaints caused by the move: the
    // view must still refresh although no band is drawn.
    const int restored = f.view.displays;
    f.Move(150, 150);
    EXPECT_TRUE(f.Previews().empty());
    EXPECT_GT(f.view.displays, restored);
    // The button is still down, so clearing the flag lets the same drag show its band again on the
    // next move.
    f.event.Mouse().selectMove = false;
    f.Move(160, 150);
    EXPECT_EQ(f.Previews().size(), 1u);
    // The release repaints the page, which takes the band away.
    f.Release(160, 150);
    EXPECT_TRUE(f.Previews().empty());
}

TEST(RubberBandTest, ARepaintDropsTheBand) {
    GestureFixture f;
    f.tool.SetFillPolygon();
    // One click leaves a single polygon point, and the hover then draws the line from it to the
    // pointer.
    f.Press(10, 10);
    f.Release(10, 10);
    f.Hover(40, 40);
    EXPECT_EQ(f.Previews().size(), 1u);
    // A right press takes the only point back and repaints.
    f.Press(40, 40, ButtonRight);
    EXPECT_TRUE(f.Previews().empty());
}

} // namespace
} // namespace kiln
