// Scripted gestures through the input dispatcher against a recording command table: what a
// press, a drag and a release of each tool do, and what they answer.
#include "control/gesture_fixture.h"
#include "core/control/anchor_info.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_update.h"
#include "core/engine/manga_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kiln {
namespace {

using test::g_commandCalls;
using test::GestureFixture;
using test::RecordingCommandTable;

// Radians in one degree: multiply to turn degrees into radians, divide to go back.
constexpr double kRulerDegree = std::numbers::pi / 180;

// Press ------------------------------------------------------------------------------------------

TEST(ToolPressTest, APressOutsideTheClientAreaEndsAtOnceWithoutAGesture) {
    // One point lies past each side of the 800 by 600 client area. 800 and 600 are already
    // outside, and -0.5 must not be cut to 0 and slip in.
    for (const CVector2d p :
         {CVector2d(800, 10), CVector2d(10, -1), CVector2d(-0.5, 10), CVector2d(10, 600)}) {
        GestureFixture f;
        f.tool.SetFillRect();
        EXPECT_EQ(f.Press(p.x, p.y), 0) << p.x << " " << p.y;
        EXPECT_FALSE(f.event.Mouse().pressed);
        // The release after a refused press must find no gesture to finish, so it answers 0 and
        // runs no command.
        EXPECT_EQ(f.Release(p.x, p.y), 0);
        EXPECT_TRUE(g_commandCalls.empty());
    }
}

TEST(ToolPressTest, CurveRulerInputTakesPointsAndCtrlStartsAnEllipseDrag) {
    GestureFixture f;
    f.align.SetBrush(AlignBrushCurve);
    f.align.setting = true;
    // The right press is taken by the ruler input even with no point to remove, so it answers the
    // ruler bit and leaves the curve empty.
    EXPECT_EQ(f.Press(50, 50, ButtonRight), muAlignControl);
    f.Release(50, 50, ButtonRight);
    EXPECT_TRUE(f.align.curve.empty());
    EXPECT_EQ(f.Press(50, 60), muAlignControl);
    f.Release(50, 60);
    ASSERT_EQ(f.align.curve.size(), 1u);
    f.Down(KeyCtrl);
    EXPECT_EQ(f.Press(70, 80), muAlignControl);
    EXPECT_TRUE(f.align.curveTemporary);
    // The Ctrl press does not append a second point. The curve becomes temporary, while the ruler
    // input stays on.
    EXPECT_EQ(f.align.curve.size(), 1u);
    EXPECT_TRUE(f.align.setting);
}

TEST(ToolPressTest, CtrlPlacesTheBasePointOfAScriptBrushThatReadsOne) {
    for (const bool useBase : {false, true}) {
        GestureFixture f;
        f.control.BrushNormal()->type = BrushProgram;
        f.control.BrushNormal()->useBase = useBase;
        f.Down(KeyCtrl);
        f.Press(50, 60);
        // Both passes use a script brush, so useBase alone decides. Without it the marks keep
        // their unset value of -1 and no point is shown.
        EXPECT_EQ(f.align.marks[0], useBase ? 50.0 : -1.0);
        EXPECT_EQ(f.align.marks[1], useBase ? 60.0 : -1.0);
        EXPECT_EQ(f.view.brushPointShown, useBase);
    }
}

TEST(ToolPressTest, VanishingPointInputRestartsFromAnOutOfRangeCountAndEndsAtTheFourth) {
    GestureFixture f;
    f.align.SetBrush(AlignBrushVanish);
    f.align.setting = true;
    // 7 is more than the four points there are, so the first press has to start again at zero: the
    // count reads 1 after it, not 8.
    f.align.vanishCount = 7;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(f.align.setting);
        EXPECT_EQ(f.Press(10 + i * 20, 30), muAlignControl);
        f.Release(10 + i * 20, 30);
        EXPECT_EQ(f.align.vanishCount, i + 1);
    }
    // The fourth point ends the input by itself. The presses fell at x = 10, 30, 50 and 70, which
    // gives the first and last values checked below.
    EXPECT_FALSE(f.align.setting);
    EXPECT_EQ(f.align.vanishPoints[0].x, 10);
    EXPECT_EQ(f.align.vanishPoints[3].x, 70);
}

TEST(ToolPressTest, PolygonPointsSkipTheSamePixelAndARightPressDropsTheLastOfBothLists) {
    GestureFixture f;
    f.tool.SetFillPolygon();
    f.Press(10.2, 10.4);
    f.Release(10.2, 10.4);
    f.Press(40, 12);
    f.Release(40, 12);
    // 40.3, 11.8 rounds to 40, 12, the pixel of the point before, so the polygon stays at two
    // points. The auxiliary list takes it all the same and reaches three.
    f.Press(40.3, 11.8);
    f.Release(40.3, 11.8);
    ASSERT_EQ(f.event.Polygon().size(), 2u);
    EXPECT_EQ(f.event.Polygon()[0], CVector2d(10, 10));
    EXPECT_EQ(f.event.PolygonAux().size(), 3u);
    // The right press removes one entry from each list, 2 to 1 and 3 to 2, although the lists
    // differ in length.
    f.Press(90, 90, ButtonRight);
    EXPECT_EQ(f.event.Polygon().size(), 1u);
    EXPECT_EQ(f.event.PolygonAux().size(), 2u);
    EXPECT_TRUE(g_commandCalls.empty());
}

TEST(ToolPressTest, TheMoveToolOnALockedLayerMovesNothingButARotationStillPends) {
    for (const bool rotate : {false, true}) {
        GestureFixture f;
        // The selection pen keeps the press editable on a locked layer.
        f.system.selectPenActive = true;
        f.Layer().prop.locked = true;
        rotate ? f.tool.SetRot() : f.tool.SetMove();
        f.Press(100, 100);
        // The lock holds back both kinds of move, the whole layer and a part of it, whichever of
        // the two tools is chosen.
        EXPECT_FALSE(f.event.Mouse().layerMovePending) << rotate;
        EXPECT_FALSE(f.event.Mouse().partMovePending) << rotate;
        EXPECT_EQ(f.event.Mouse().layerRotatePending, rotate);
    }
}

TEST(ToolPressTest, RemovingAVertexKeepsTheTypesMinimumAndPushesNothing) {
    // The flag picks a line or a polygon, left is the vertex count after the press, and an empty
    // label means that no undo record was pushed.
    struct Case {
        std::vector<CVector2d> points;
        bool line;
        size_t left;
        const char* label;
    };
    // A line keeps at least two vertices and a polygon at least three. The first two rows are
    // already at that minimum and stay unchanged; the others lose one vertex, 4 to 3 and 3 to 2.
    const Case cases[] = {
        {{{100, 100}, {200, 100}}, true, 2, ""},
        {{{100, 100}, {200, 100}, {150, 200}}, false, 3, ""},
        {{{100, 100}, {200, 100}, {200, 200}, {100, 200}}, false, 3, "Remove Vertex"},
        {{{100, 100}, {200, 100}, {300, 150}}, true, 2, "Remove Vertex"},
    };
    for (const Case& c : cases) {
        GestureFixture f;
        f.tool.SetPath();
        f.tool.SetMode(2);
        CMangaVector& object = f.AddObject();
        c.line ? object.SetLine(c.points, false, 0.0, 4.0) : object.SetPolygon(c.points, false, 0.0);
        // The press acts on the anchor that the last hover found, so the hover has to come first.
        // 101, 101 is close enough to pick up the vertex at 100, 100.
        f.Hover(101, 101);
        ASSERT_TRUE(f.event.Anchor().vertex);
        f.Press(101, 101);
        EXPECT_EQ(object.m_vertex.size(), c.left) << c.points.size();
        EXPECT_EQ(f.UndoLabel(), c.label) << c.points.size();
    }
}

TEST(ToolPressTest, PathToolPressesPushTheirObjectRecordsBeforeTheDrag) {
    // One press in the path tool: its mode, the shape built for it, the point pressed and the undo
    // label expected.
    struct Case {
        int mode;
        int kind; // 0 polygon, 1 rectangle, 2 stroke, 3 line
        CVector2d at;
        const char* label;
    };
    // The same square gives different records by mode and place: 150, 101 lies by the middle of an
    // edge and adds a vertex, while 200, 101 lies by a corner and moves it.
    const Case cases[] = {
        {1, 0, {150, 101}, "Anchor (Add)"},       {0, 0, {200, 101}, "Anchor (Move)"},
        {0, 1, {100, 100}, "Anchor (Rect)"},      {2, 0, {100, 200}, "Remove Vertex"},
        {3, 2, {100, 100}, "Transform (Stroke)"}, {3, 3, {100, 100}, "Transform (Line)"},
    };
    const std::vector<CVector2d> square{{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    for (const Case& c : cases) {
        GestureFixture f;
        f.tool.SetPath();
        f.tool.SetMode(c.mode);
        CMangaVector& object = f.AddObject();
        switch (c.kind) {
        case 0:
            object.SetPolygon(square, false, 0.0);
            break;
        case 1:
            object.SetRect(100, 100, 80, 60);
            break;
        case 2:
            object.SetStroke({{100, 100, 1}, {150, 100, 1}, {200, 120, 1}}, 4.0, 0.0, false);
            break;
        default:
            object.SetLine({{100, 100}, {200, 100}}, false, 0.0, 4.0);
            break;
        }
        f.Hover(c.at.x, c.at.y);
        f.Press(c.at.x, c.at.y);
        EXPECT_EQ(f.UndoLabel(), c.label);
        // No move has been made yet, so the record holds the object as it was before the drag.
        EXPECT_TRUE(f.event.Anchor().undoPushed) << c.label;
        f.Release(c.at.x, c.at.y);
    }
}

TEST(ToolPressTest, InsertingOnAnEdgeAddsTheFootAfterTheEdgesFirstVertex) {
    GestureFixture f;
    f.tool.SetPath();
    f.tool.SetMode(1);
    CMangaVector& object = f.AddPolygon({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    f.Hover(150, 102);
    f.Press(150, 102);
    ASSERT_EQ(object.m_vertex.size(), 5u);
    // The pointer is two pixels off the top edge, so the new vertex is its foot on that edge, 150,
    // 100. It goes to index 1, between 100, 100 and 200, 100, which keeps the outline in order.
    EXPECT_EQ(object.m_vertex[1], CVector2d(150, 100));
}

TEST(ToolPressTest, MaterialPressesStretchTurnAndMoveUnderTheirLabels) {
    struct Case {
        bool picture;
        CVector2d at;
        const char* label;
    };
    // The material spans 50 to 150 both ways. 50, 50 is its corner and stretches it, 100, 90 lies
    // well inside and moves it, and 305, 10 hits the first button of the row, which turns a
    // picture.
    const Case cases[] = {
        {false, {50, 50}, "Stretch Material"},
        {true, {305, 10}, "Rot Material"},
        {false, {100, 90}, "Move Material"},
    };
    for (const Case& c : cases) {
        GestureFixture f;
        f.tool.SetPath();
        CMangaLayerOverlayProp prop;
        prop.x0 = 50, prop.y0 = 50, prop.x1 = 150, prop.y1 = 150;
        if (c.picture) {
            CImage32 picture;
            ASSERT_TRUE(picture.Resize(40, 40));
            prop.x = 100, prop.y = 100;
            f.Layer().materials.AddImg(picture, prop, false);
        } else {
            f.Layer().materials.AddFrame(prop, true, false);
        }
        f.view.materialButtons = NRECT(300, 0, 80, 20);
        f.Press(c.at.x, c.at.y);
        EXPECT_EQ(f.UndoLabel(), c.label);
    }
}

TEST(ToolPressTest, MaterialButtonsRunTheirCommandsAndTurnOnlyPictures) {
    GestureFixture f;
    f.tool.SetPath();
    CMangaLayerOverlayProp prop;
    f.Layer().materials.AddFrame(prop, true, false);
    f.view.materialButtons = NRECT(300, 0, 80, 20);
    // The first button turns the material, but a frame cannot be turned, so the press answers 0
    // and leaves nothing to undo.
    EXPECT_EQ(f.Press(305, 5), 0);
    f.Release(305, 5);
    EXPECT_FALSE(f.undo.CanUndo());
    EXPECT_EQ(f.Press(325, 5), 0x221);
    f.Release(325, 5);
    EXPECT_EQ(f.Press(365, 5), 0x221);
    f.Release(365, 5);
    // The presses at 325 and 365 ran these two commands in order. The first press added no entry,
    // which is why the delete is at index 1.
    EXPECT_EQ(RecordingCommandTable::Names(), (std::vector<std::string>{"upperMaterial", "deleteMaterial"}));
    EXPECT_EQ(g_commandCalls[1].label, "Delete Material");
}

// Drag -------------------------------------------------------------------------------------------

TEST(ToolDragTest, TheParallelRulerSnapsToFifteenDegreesWithCtrl) {
    // The angle goes to the nearest multiple of 15, so the change comes at 7.5: 7.3 falls back to
    // 0 and 8.3 goes on to 15. Negative angles mirror this, and 37 is nearer to 30 than to 45.
    const std::pair<double, double> cases[] = {{7.3, 0}, {8.3, 15}, {-8.3, -15}, {37, 30}};
    for (const auto& [degrees, expected] : cases) {
        GestureFixture f;
        f.align.SetBrush(AlignBrushPara);
        f.align.setting = true;
        // It turns about its placing handle, not the radial rulers' centre.
        f.align.paraX = 100;
        f.align.paraY = 100;
        f.align.centerX = 300;
        f.align.centerY = 20;
        f.Down(KeyCtrl);
        // The pointer is put 80 pixels from the handle at the wanted angle. Measured from 300, 20
        // the same point would give another angle.
        f.Hover(100 + 80 * std::cos(degrees * kRulerDegree), 100 + 80 * std::sin(degrees * kRulerDegree));
        EXPECT_NEAR(f.align.angle / kRulerDegree, expected, 1e-9) << degrees;
    }
}

TEST(ToolDragTest, AViewRotationDragWaitsHalfASecondAfterADoubleClickReset) {
    GestureFixture f;
    f.tool.SetViewRot();
    f.view.rot = 1.0;
    f.Press(600, 300);
    f.Release(600, 300);
    f.event.OnMouseDouble(f.window);
    EXPECT_EQ(f.view.rot, 0.0);
    // The clock has not moved since the double click, so this press falls within the wait and its
    // drag leaves the rotation at 0.
    f.Press(600, 300);
    f.Move(400, 500);
    EXPECT_EQ(f.view.rot, 0.0);
    f.Release(400, 500);
    // Half a second on, the wait is over and the same drag turns the view.
    GestureFixture::Step(500);
    f.Press(600, 300);
    f.Move(400, 500);
    EXPECT_NE(f.view.rot, 0.0);
}

TEST(ToolDragTest, AStepZoomDragStepsAfterSixtyPixelsThenEveryThirty) {
    GestureFixture f;
    f.Down(KeySpace);
    f.Down(KeyCtrl);
    ASSERT_EQ(f.event.KeyMode(), KeyModeZoomIn);
    f.Press(400, 100);
    // Exactly 60 pixels is not enough; the step comes at 61.
    EXPECT_EQ(f.Move(400, 160), 0);
    EXPECT_EQ(f.view.Zoom(), 1.0);
    EXPECT_EQ(f.Move(400, 161), 0x200014);
    EXPECT_EQ(f.view.Zoom(), 2.0);
    // The next step is counted from 161, where the last one came: 191 is 30 pixels on and does
    // nothing, 192 is 31 and doubles the zoom again.
    EXPECT_EQ(f.Move(400, 191), 0);
    EXPECT_EQ(f.Move(400, 192), 0x200014);
    EXPECT_EQ(f.view.Zoom(), 4.0);
    // Going back works the same way: 160 is 32 pixels before 192, so the zoom halves from 4 to 2.
    EXPECT_EQ(f.Move(400, 160), 0x200014);
    EXPECT_EQ(f.view.Zoom(), 2.0);
    // A drag that zoomed is no click: the release zooms no further.
    EXPECT_EQ(f.Release(400, 160), 0);
    EXPECT_EQ(f.view.Zoom(), 2.0);
}

TEST(ToolDragTest, DraggingALinesEndTurnsAndStretchesItOntoThePointer) {
    // The same two ends with and without a vertex between them, since the whole line has to turn
    // and stretch together.
    const std::vector<CVector2d> lines[] = {{{100, 100}, {200, 100}}, {{100, 100}, {150, 120}, {200, 100}}};
    for (const std::vector<CVector2d>& points : lines) {
        GestureFixture f;
        f.tool.SetPath();
        f.tool.SetMode(3);
        CMangaVector& line = f.AddObject();
        line.SetLine(points, false, 0.0, 4.0);
        f.Hover(100, 100);
        f.Press(100, 100);
        f.Move(150, 40);
        EXPECT_NEAR(line.m_vertex.front().x, 150, 1e-9) << points.size();
        EXPECT_NEAR(line.m_vertex.front().y, 40, 1e-9) << points.size();
        // The far end is the fixed point of the change and must stay at 200, 100 while the dragged
        // end lands on the pointer.
        EXPECT_NEAR(line.m_vertex.back().x, 200, 1e-9) << points.size();
        EXPECT_NEAR(line.m_vertex.back().y, 100, 1e-9) << points.size();
        EXPECT_EQ(f.Release(150, 40), 0x13);
        EXPECT_EQ(f.UndoLabel(), "Transform (Line)");
    }
}

TEST(ToolDragTest, DraggingAStrokesMiddlePointBendsItsInnerPointsAndKeepsItsEnds) {
    GestureFixture f;
    f.tool.SetPath();
    f.tool.SetMode(3);
    CMangaVector& stroke = f.AddObject();
    std::vector<CStrokePoint> points;
    for (int i = 0; i < 5; ++i) points.push_back({50.0 + 50 * i, 100, 0.5});
    stroke.SetStroke(points, 4.0, 0.0, true);
    f.Hover(150, 100);
    f.Press(150, 100);
    f.Move(150, 130);
    // The grabbed point takes the full 30 pixels and its neighbours a sine share of them. The two
    // sides are not mirror images: the left one goes to about 121.2, the right one to about 126.0.
    const double expected[] = {100, 100 + 30 * std::sin(std::numbers::pi / 4), 130,
                               100 + 30 * std::sin(std::numbers::pi / 3), 100};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(stroke.m_point[size_t(i)].y, expected[i], 1e-9) << i;
        // The drag was straight down, so x stays as it was, and bending must not touch the
        // pressure.
        EXPECT_EQ(stroke.m_point[size_t(i)].x, 50.0 + 50 * i);
        EXPECT_EQ(stroke.m_point[size_t(i)].pressure, 0.5);
    }
}

TEST(ToolDragTest, APenSizeDragGoesTwiceAsFastAboveAWidthOfOneHundred) {
    // The same 40 pixels add 10 to a width of 50, a quarter for each pixel, and 20 to a width of
    // 120, a half for each pixel.
    for (const auto& [size, expected] : {std::pair{50.0, 60.0}, std::pair{120.0, 140.0}}) {
        GestureFixture f;
        f.control.BrushNormal()->size = size;
        f.Down(KeyAlt);
        f.Down(KeyCtrl);
        ASSERT_EQ(f.event.KeyMode(), KeyModePenSize);
        f.Press(100, 100);
        // The mask checks the brush size bit alone, so other bits in the answer do not matter
        // here.
        EXPECT_EQ(f.Move(140, 100) & muBrushSize, muBrushSize);
        EXPECT_NEAR(f.control.BrushNormal()->size, expected, 1e-9) << size;
    }
}

TEST(ToolDragTest, APenSizeClickPutsTheStoredSizeBack) {
    GestureFixture f;
    f.control.BrushNormal()->size = 33;
    f.control.BrushNormal()->registeredSize = 20;
    f.Down(KeyAlt);
    f.Down(KeyCtrl);
    f.Press(100, 100);
    // The button goes up without a move between, which makes this a click: the size returns from
    // 33 to the registered 20.
    EXPECT_EQ(f.Release(100, 100) & 0x404, 0x404);
    EXPECT_EQ(f.control.BrushNormal()->size, 20);
}

TEST(ToolDragTest, TheHandPansTheViewByTheDrag) {
    GestureFixture f;
    f.tool.SetViewMove();
    f.Press(100, 100);
    f.Move(130, 90);
    f.Move(220, 180);
    // The offset is the whole way from the press to the last point, 220 - 100 and 180 - 100,
    // whatever path the moves took.
    EXPECT_EQ(f.view.OfsX(), 120);
    EXPECT_EQ(f.view.OfsY(), 80);
    EXPECT_EQ(f.Release(220, 180) & muNaviView, muNaviView);
}

TEST(ToolDragTest, SpacePansTheViewWithAnyToolAndCtrlSpaceClickZoomsAtThePointer) {
    GestureFixture f;
    f.tool.SetFillRect();
    f.Down(KeySpace);
    f.Press(300, 200);
    f.Move(360, 240);
    f.Move(420, 280);
    EXPECT_EQ(f.Release(420, 280) & muNaviView, muNaviView);
    EXPECT_EQ(f.view.OfsX(), 120);
    EXPECT_EQ(f.view.OfsY(), 80);
    // Space takes the drag away from the rectangle tool, so no fill may run at its release.
    EXPECT_TRUE(g_commandCalls.empty());
    // Space is still down, so adding Ctrl gives the zoom mode, and a drag with a single point is a
    // click.
    f.Down(KeyCtrl);
    EXPECT_EQ(f.Drag({{500, 300}}), 0x200014);
    EXPECT_EQ(f.view.Zoom(), 2.0);
}

TEST(ToolDragTest, TheBrushOutlineFollowsTheHoverAndHidesWhilePainting) {
    GestureFixture f;
    f.system.brushSizeShow = true;
    f.control.BrushNormal()->size = 20;
    f.view.SetZoom(2.0);
    f.Hover(100.7, 50.2);
    EXPECT_EQ(f.view.pointer, std::make_pair(100, 50));
    // The cursor is measured on the screen: size 20 at zoom 2 gives 40.
    EXPECT_EQ(f.view.brushCursor, 40);
    EXPECT_EQ(f.view.outlines, 1);
    f.Press(100, 50);
    f.Release(100, 50);
    f.tool.SetFillRect();
    f.Hover(120, 60);
    EXPECT_EQ(f.view.brushCursor, 0);
    // The count is still the 1 from the first hover, so neither the stroke nor the hover with the
    // rectangle tool drew an outline.
    EXPECT_EQ(f.view.outlines, 1);
}

// Every move marks the pointer on the edge rulers, whichever step ends it, except while a stroke
// is drawn, which repaints them with its own steps.
TEST(ToolDragTest, TheEdgeRulersFollowEveryMoveButAStroke) {
    GestureFixture f;
    f.Hover(10, 10);
    EXPECT_EQ(f.view.rulerUpdates, 1);
    f.align.SetBrush(AlignBrushPara);
    f.align.setting = true;
    f.Hover(40, 30);
    EXPECT_EQ(f.view.rulerUpdates, 2) << "placing a ruler";
    f.align.SetBrush(AlignBrushCurve);
    f.align.setting = false;
    f.align.curve = {CVector2d(100, 100), CVector2d(200, 120)};
    f.align.curveDrag = true;
    f.Hover(50, 35);
    // The pointer went from 40, 30 to 50, 35, so the curve shifts by 10 and 5: x 100 becomes 110,
    // and y 120 becomes 125.
    EXPECT_EQ(f.align.curve[0].x, 110.0);
    EXPECT_EQ(f.align.curve[1].y, 125.0);
    EXPECT_EQ(f.view.calls.back(), "UpdateViewSnapCurve") << "a curve drag redraws only the ruler";
    EXPECT_EQ(f.view.rulerUpdates, 3) << "dragging the curve ruler";
    f.align.curveDrag = false;
    f.align.SetBrush(AlignBrushNone);
    f.tool.SetBrushNormal();
    f.Press(60, 40);
    ASSERT_TRUE(f.event.Brush().drawing);
    f.Move(80, 40);
    f.Move(100, 40);
    // The press and both moves of the stroke leave the count at the 3 reached before it.
    EXPECT_EQ(f.view.rulerUpdates, 3) << "painting";
}

// Release ----------------------------------------------------------------------------------------

TEST(ToolReleaseTest, ARectangleSelectionClickSelectsEvenWhileASelectionMoveIsFlagged) {
    GestureFixture f;
    f.tool.SetSelectRect();
    f.Press(100, 100);
    // The flag is set by hand. With no move after it there is no shift to apply, so the release
    // has to go on to the selection command.
    f.event.Mouse().selectMove = true;
    f.Release(100, 100);
    ASSERT_EQ(RecordingCommandTable::Names(), std::vector<std::string>{"selectRect"});
    // The box starts at the press point and has no extent, which is how a click reaches the
    // command.
    EXPECT_EQ(g_commandCalls[0].args, (std::vector<double>{100, 100, 0, 0, 0, 0, 0}));
}

TEST(ToolReleaseTest, ADragThatMovesTheSelectionOnlyMovesIt) {
    GestureFixture f;
    f.tool.SetSelectRect();
    f.Press(100, 100);
    f.event.Mouse().selectMove = true;
    f.Move(120.4, 109.6);
    f.Release(120.4, 109.6);
    ASSERT_EQ(RecordingCommandTable::Names(), std::vector<std::string>{"selectMove"});
    // The shift is rounded to whole pixels: 20.4 gives 20 and 9.6 gives 10, where cutting would
    // give 9.
    EXPECT_EQ(g_commandCalls[0].args, (std::vector<double>{20, 10}));
    EXPECT_FALSE(f.event.Mouse().selectMove);
}

TEST(ToolReleaseTest, ShapeToolsRunTheirCommandsWithTheDraggedBox) {
    // The tool is chosen through a pointer to its setter, so one loop can run all the shapes. The
    // fills answer redraw bits, the selections 0.
    struct Case {
        void (CMangaTool::*set)();
        const char* command;
        int bits;
    };
    const Case cases[] = {
        {&CMangaTool::SetFillRect, "fillRect", 0x8081},
        {&CMangaTool::SetFillFrameRect, "fillFrameRect", 0x8081},
        {&CMangaTool::SetFillEllipse, "fillEllipse", 0x8081},
        {&CMangaTool::SetSelectRect, "selectRect", 0},
        {&CMangaTool::SetSelectEllipse, "selectEllipse", 0},
    };
    for (const Case& c : cases) {
        GestureFixture f;
        (f.tool.*c.set)();
        EXPECT_EQ(f.Drag({{100, 100}, {90, 70}, {60, 80}}), c.bits) << c.command;
        ASSERT_EQ(RecordingCommandTable::Names(), std::vector<std::string>{c.command});
        const std::vector<double>& a = g_commandCalls[0].args;
        // The box is the press point, the signed drag and its absolute size. Going from 100, 100
        // to 60, 80 gives -40, -20 and then 40, 20; the point passed at y = 70 leaves no trace.
        // Arguments after the sixth are not compared.
        EXPECT_EQ(std::vector<double>(a.begin(), a.begin() + 6),
                  (std::vector<double>{100, 100, -40, -20, 40, 20}));
    }
}

TEST(ToolReleaseTest, AZeroAreaFillRunsNoCommand) {
    GestureFixture f;
    f.tool.SetFillRect();
    // The drag is 60 pixels wide but has no height, so there is nothing to fill and the answer is
    // 0.
    EXPECT_EQ(f.Drag({{100, 100}, {160, 100}}), 0);
    EXPECT_TRUE(g_commandCalls.empty());
}

TEST(ToolReleaseTest, GradationAlwaysAnswersItsBitsAndFillsOnlyWithoutSpace) {
    for (const bool space : {false, true}) {
        GestureFixture f;
        f.tool.SetGrad();
        if (space) f.Down(KeySpace);
        f.Press(10, 10);
        f.Move(50, 30);
        // The bits come back even when Space turned the drag into a pan. The command count below
        // is what tells the two cases apart.
        EXPECT_EQ(f.Release(50, 30) & 0x8291, 0x8291) << space;
        EXPECT_EQ(g_commandCalls.size(), space ? 0u : 1u);
    }
}

TEST(ToolReleaseTest, ADotPenRectangleRunsOnPixelCentresShortenedByTheDotSize) {
    for (const int dot : {1, 3}) {
        GestureFixture f;
        f.tool.SetBrushDot();
        f.control.brushShape = CMangaControl::ShapeRectangle;
        f.control.dotSize = dot;
        f.Drag({{10.2, 10.7}, {20.6, 30.4}});
        ASSERT_EQ(RecordingCommandTable::Names(), std::vector<std::string>{"fillBrush"});
        // The end 20.6, 30.4 rounds to 21, 30, with its pixel centre at 21.5, 30.5. Taking off the
        // dot size gives 20.5, 29.5 for a dot of 1 and 18.5, 27.5 for a dot of 3.
        const double r = 21.5 - dot, b = 30.5 - dot;
        EXPECT_EQ(g_commandCalls[0].args,
                  (std::vector<double>{0, 0, 10.5, 11.5, r, 11.5, r, b, 10.5, b, 10.5, 11.5}))
            << dot;
    }
}

TEST(ToolReleaseTest, BucketWandAndPanelDivisionTakeThePressPoint) {
    struct Case {
        void (CMangaTool::*set)();
        std::vector<double> args;
    };
    // The press at 30.6, 40.2 is cut to 30, 40. The division also takes the drag's end, but 5
    // across against 50 down is straightened to a vertical line, so its end is 30, 90.
    const Case cases[] = {
        {&CMangaTool::SetFillBucket, {30, 40, double(0xFF000000)}},
        {&CMangaTool::SetSelectWand, {30, 40, 0, 0}},
        {&CMangaTool::SetDiv, {30, 40, 30, 90, 0}},
    };
    for (const Case& c : cases) {
        GestureFixture f;
        (f.tool.*c.set)();
        f.Drag({{30.6, 40.2}, {35, 90}});
        ASSERT_EQ(g_commandCalls.size(), 1u);
        EXPECT_EQ(g_commandCalls[0].args, c.args) << g_commandCalls[0].name;
    }
}

TEST(ToolReleaseTest, CancellingMovesAnswersByWhatWasPending) {
    // Which moves are flagged as pending before the cancel, and the bits that the cancel should
    // answer.
    struct Case {
        bool layer, part, rotate;
        int bits;
    };
    const Case cases[] = {{false, false, true, 0},
                          {true, false, false, 0x2A0},
                          {false, true, false, 0x2A0},
                          {false, false, false, 0}};
    for (const Case& c : cases) {
        GestureFixture f;
        CMangaEventMouse& m = f.event.Mouse();
        m.layerMovePending = c.layer, m.partMovePending = c.part, m.layerRotatePending = c.rotate;
        f.Layer().SetMoving(5, 6);
        EXPECT_EQ(m.OnLayerMoveCancel(), c.bits);
        EXPECT_FALSE(m.layerMovePending || m.partMovePending || m.layerRotatePending);
        // The offset of 5 goes back to 0 only when a layer move was pending; in the other cases it
        // is not the cancel's to clear.
        EXPECT_EQ(f.Layer().prop.movingX, c.layer ? 0.0 : 5.0);
        EXPECT_EQ(!f.view.calls.empty() && f.view.calls.back() == "CancelMovePart", c.part);
    }
}

TEST(ToolReleaseTest, MoveToolDragsCommitPerReleaseOrStayPending) {
    for (const bool perRelease : {false, true}) {
        GestureFixture f;
        f.tool.SetMove();
        f.control.moveUndo = perRelease;
        const int bits = f.Drag({{100, 100}, {110, 105}, {130, 120}});
        // The offset is still there after a commit too, because the recording command logs the
        // call and does not move the layer.
        EXPECT_EQ(f.Layer().prop.movingX, 30);
        EXPECT_EQ(f.Layer().prop.movingY, 20);
        EXPECT_EQ(f.event.Mouse().layerMovePending, !perRelease);
        EXPECT_EQ(bits, perRelease ? RecordingCommandTable::kLayerMoveBits : 0);
        // A move already committed at its release leaves nothing to do here, so the answer is 0.
        // Either way the command runs once.
        EXPECT_EQ(f.event.Mouse().OnLayerMoveDone(), perRelease ? 0 : RecordingCommandTable::kLayerMoveBits);
        EXPECT_EQ(RecordingCommandTable::Names(), std::vector<std::string>{"layerMove"});
    }
}

TEST(ToolReleaseTest, AMoveWhoseCommitIsNotInstalledIsTakenBackNotLeftHalfDone) {
    GestureFixture f;
    f.tool.SetMove();
    f.Drag({{100, 100}, {130, 120}});
    CMangaEventMouse& m = f.event.Mouse();
    ASSERT_TRUE(m.layerMovePending);
    // Raised by hand so that a layer move and a part move are pending together.
    m.partMovePending = true;
    // Only the part's commit is there: the layer move goes back as a cancel takes it back.
    TEventCommands commands;
    commands.layerMovePart = [](CMangaEvent*) { return 0x123; };
    SetEventCommands(commands);
    // The answer joins both outcomes: 0x2A0 from the cancelled layer move and 0x123 from the
    // part's command.
    EXPECT_EQ(m.OnLayerMoveDone(), 0x2A0 | 0x123);
    EXPECT_EQ(f.Layer().prop.movingX, 0.0);
    // The part was committed, so taking back the layer move must not cancel the part as well.
    EXPECT_TRUE(f.view.calls.empty() || f.view.calls.back() != "CancelMovePart");
    EXPECT_FALSE(m.layerMovePending || m.partMovePending);
}

TEST(ToolReleaseTest, APressThatEndsEarlyKeepsTheMovesStillPending) {
    GestureFixture f;
    f.tool.SetMove();
    f.Drag({{100, 100}, {130, 120}});
    ASSERT_TRUE(f.event.Mouse().layerMovePending);
    // With an overlay under the pointer the press ends before it reaches the move tool, so it must
    // neither commit nor drop the earlier move.
    f.view.overlayUnderPointer = true;
    EXPECT_EQ(f.Drag({{300, 300}}), 0);
    EXPECT_TRUE(f.event.Mouse().layerMovePending);
    EXPECT_EQ(f.event.Mouse().OnLayerMoveDone(), RecordingCommandTable::kLayerMoveBits);
}

TEST(ToolReleaseTest, CancellingARotationTakesTheObjectsTurnBack) {
    GestureFixture f;
    f.tool.SetRot();
    const std::vector<CVector2d> square{{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    CMangaVector& object = f.AddPolygon(square);
    // A vector layer commits its turn at the release; the cancel comes while the drag runs.
    f.Press(100, 300);
    f.Move(150, 300);
    f.Move(180, 300);
    ASSERT_TRUE(f.event.Mouse().layerRotatePending);
    // The object has to have turned visibly first; otherwise the comparison after the cancel would
    // prove nothing.
    EXPECT_GT(std::abs(object.m_vertex[0].x - 100), 1.0);
    EXPECT_EQ(f.event.Mouse().OnLayerMoveCancel(), 0);
    for (size_t i = 0; i < square.size(); ++i) {
        // The corners need only match within rounding, since they have been turned there and back.
        EXPECT_NEAR(object.m_vertex[i].x, square[i].x, 1e-9);
        EXPECT_NEAR(object.m_vertex[i].y, square[i].y, 1e-9);
    }
    EXPECT_TRUE(g_commandCalls.empty());
}

TEST(ToolReleaseTest, ZoomToolClicksStepAboutTheCentre) {
    GestureFixture f;
    f.tool.SetViewZoomIn();
    EXPECT_EQ(f.Drag({{10, 10}}), 0x200014);
    EXPECT_EQ(f.view.Zoom(), 2.0);
    f.tool.SetViewZoomOut();
    EXPECT_EQ(f.Drag({{10, 10}}), 0x200014);
    EXPECT_EQ(f.view.Zoom(), 1.0);
}

TEST(ToolReleaseTest, ADoubleClickFinishesThePolygonAndTheNextPressAddsNothing) {
    GestureFixture f;
    f.tool.SetFillPolygon();
    for (const CVector2d p : {CVector2d(10, 10), CVector2d(60, 10), CVector2d(60, 60)}) {
        f.Press(p.x, p.y);
        f.Release(p.x, p.y);
    }
    EXPECT_EQ(f.event.OnMouseDouble(f.window), 0x8013);
    // The press that follows the double click is swallowed. Otherwise it would start a new polygon
    // at 60, 60.
    EXPECT_EQ(f.Press(60, 60), 0);
    f.Release(60, 60);
    EXPECT_TRUE(f.event.Polygon().empty());
}

// The band from the last point to the pointer belongs to the gesture: it goes when the double
// click finishes it, not at some later repaint, and a pointer moving on brings none back.
TEST(ToolReleaseTest, FinishingALineOrPolygonTakesItsBandOffTheScreen) {
    for (const bool line : {true, false}) {
        SCOPED_TRACE(line ? "line" : "polygon");
        GestureFixture f;
        if (line)
            f.tool.SetFillLine();
        else
            f.tool.SetFillPolygon();
        for (const CVector2d p : {CVector2d(10, 10), CVector2d(60, 10), CVector2d(60, 60)}) {
            f.Press(p.x, p.y);
            f.Release(p.x, p.y);
        }
        // The hover away from the last point is what draws the band, and the assertion makes sure
        // there is one to remove.
        f.Hover(80, 90);
        ASSERT_FALSE(f.Previews().empty());
        f.event.OnMouseDouble(f.window);
        EXPECT_TRUE(f.Previews().empty());
        f.Press(60, 60);
        f.Release(60, 60);
        // With the points gone and the extra press swallowed, this move has no last point to draw
        // a band from.
        f.Hover(120, 30);
        EXPECT_TRUE(f.Previews().empty());
    }
}

} // namespace
} // namespace kiln
