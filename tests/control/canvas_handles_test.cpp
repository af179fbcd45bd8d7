// The handles of floating transforms, vector objects and materials: which one a pointer hits,
// and what dragging it does to the transform, the object or the shape rectangle.
#include "control/gesture_fixture.h"
#include "core/control/anchor_hit.h"
#include "core/control/anchor_info.h"
#include "core/control/floating_transform.h"
#include "core/control/transform_hit.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_vector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiln {
namespace {

using test::GestureFixture;

// A rotate-and-zoom transform of the page rectangle (100, 100, 200, 100), centre (200, 150).
struct TransformFixture : GestureFixture {
    TransformFixture() {
        // FakeView hands out its floating transform only while this flag is set; without it
        // GetFloatingTransform answers false.
        view.transformMode = true;
        TFloatingTransform& t = view.floating;
        t.area = NRECT(100, 100, 200, 100);
        // The same rectangle as corner points, clockwise from the top-left: x runs from 100 to 100
        // + 200 = 300 and y from 100 to 200. A test that switches the type to Free therefore
        // starts from the same outline.
        t.freeV = {CVector2d(100, 100), CVector2d(300, 100), CVector2d(300, 200), CVector2d(100, 200)};
    }
    // A reference to the transform kept in the view, so a check after a drag reads what the
    // dispatcher wrote back through SetFloatingTransform.
    TFloatingTransform& T() { return view.floating; }
    // A handle drag of handle h from where it is to client (x, y).
    void DragHandle(int h, bool centreFixed, double x, double y) {
        T().centerFixed = centreFixed;
        // The drag is set up without a press, so the eight handles have to be stored here, before
        // the starting point is read from them.
        T().anchors = T().Handles8();
        event.Transform().handleDrag = true;
        event.Transform().anchorIndex = h;
        const CVector2d from = T().anchors[size_t(h)];
        // The last two arguments are the way from the start to the pointer. Handle 4 starts at
        // (300, 200), so a drag to (400, 250) passes (100, 50).
        event.Mouse().TransformOp(window, x, y, from.x, from.y, x - from.x, y - from.y);
    }
};

// The eight handles run clockwise from the top-left: 0 at (100, 100), 1 at (200, 100), 4 at (300,
// 200). The answer is 0 on a handle, 1 inside and 2 outside, and the index is -1 when no handle is
// hit. (296, 198) lies about 4.5 pixels from handle 4, while (150, 99) is one pixel above the box
// and far from any handle.
TEST(TransformHandleTest, HitsBelowSevenPixelsAndTellsInsideFromOutside) {
    struct Case {
        double offsetX;
        int x, y;
        int hit, handle;
    };
    const Case cases[] = {
        {0.1, 107, 100, 0, 0},  // 6.9 pixels from the top-left
        {0.0, 107, 100, 1, -1}, // exactly 7.0: the box's edge, inside
        {0.0, 150, 125, 1, -1}, {0.0, 350, 150, 2, -1}, {0.0, 150, 100, 1, -1},
        {0.0, 150, 99, 2, -1},  {0.0, 296, 198, 0, 4},  {0.0, 203, 103, 0, 1},
    };
    for (const Case& c : cases) {
        TransformFixture f;
        // The offset moves the handles in client pixels: with 0.1 the top-left handle lies at
        // 100.1, so x = 107 is 6.9 away although the pointer is a whole number.
        f.view.SetView(c.offsetX, 0);
        CTransformInfo info;
        EXPECT_EQ(OnTransform(&f.event, c.x, c.y, &info, false), c.hit) << c.x << " " << c.y;
        EXPECT_EQ(info.anchorIndex, c.handle) << c.x << " " << c.y;
        EXPECT_EQ(info.hit, c.hit);
    }
}

// The free numbering counts the four corners first and then the edge middles. The top middle at
// (200, 100) is handle 1 of the eight, but 4 here.
TEST(TransformHandleTest, CtrlOnARotateAndZoomHandleAnswersInTheFreeNumbering) {
    TransformFixture f;
    f.Down(KeyCtrl);
    CTransformInfo info;
    EXPECT_EQ(OnTransform(&f.event, 200, 100, &info, false), 0);
    EXPECT_EQ(info.anchorIndex, 4);
}

TEST(TransformHandleTest, MeshPointsNumberRowByRow) {
    TransformFixture f;
    TFloatingTransform& t = f.T();
    t.type = TFloatingTransform::Mesh;
    t.meshW = t.meshH = 5;
    // Points are appended row by row, so index = row x 5 + column. (251, 149) is next to (250,
    // 150), which is row 2, column 3: 2 x 5 + 3 = 13.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) t.mesh.emplace_back(100 + 50 * c, 100 + 25 * r);
    CTransformInfo info;
    EXPECT_EQ(OnTransform(&f.event, 251, 149, &info, false), 0);
    EXPECT_EQ(info.anchorIndex, 13);
    // The closest mesh point, (150, 125), is over 20 pixels away, so this counts as inside without
    // a handle.
    EXPECT_EQ(OnTransform(&f.event, 130, 120, &info, false), 1);
    EXPECT_EQ(OnTransform(&f.event, 400, 120, &info, false), 2);
}

TEST(TransformHandleTest, ThePressStoresTheEightHandlesAndPicksTheDrag) {
    TransformFixture f;
    // (150, 125) is inside the box and out of reach of the handles, so the press starts a move.
    // The pointer then goes 10 pixels each way, which becomes the offset.
    f.Press(150, 125);
    EXPECT_TRUE(f.event.Transform().move);
    EXPECT_EQ(f.T().anchors.size(), 8u);
    f.Move(160, 135);
    EXPECT_EQ(f.T().ofsX, 10);
    EXPECT_EQ(f.T().ofsY, 10);
    f.Release(160, 135);
    EXPECT_FALSE(f.event.Transform().Operating());
}

// The turn is the angle between start and pointer as seen from the centre (200, 150), not the
// distance moved. From (300, 150) to (350, 150) both directions are 0. At (300, 250) the arm is
// (100, 100), an eighth of a turn.
TEST(TransformDragTest, ATurnOfExactlyNothingChangesNothingAndRepaintsNothing) {
    TransformFixture f;
    f.event.Transform().rotate = true;
    f.event.Mouse().TransformOp(f.window, 350, 150, 300, 150, 50, 0);
    EXPECT_EQ(f.T().rot, 0.0);
    EXPECT_EQ(f.view.transformRepaints, 0);
    f.event.Mouse().TransformOp(f.window, 300, 250, 300, 150, 0, 100);
    EXPECT_NEAR(f.T().rot, std::atan2(100, 100), 1e-12);
    EXPECT_EQ(f.view.transformRepaints, 1);
}

// Without a fixed centre the side opposite the dragged handle is the anchor, so the transform's
// position has to change along with its scale.
TEST(TransformDragTest, ACornerKeepsTheAspectAndAnEdgeChangesOneScale) {
    TransformFixture corner;
    corner.DragHandle(4, false, 420, 240);
    EXPECT_NEAR(corner.T().zoomX, corner.T().zoomY, 1e-12);
    EXPECT_GT(corner.T().zoomX, 1.0);
    // The opposite corner stays where it was.
    EXPECT_NEAR(corner.T().Handles8()[0].x, 100, 1e-9);
    EXPECT_NEAR(corner.T().Handles8()[0].y, 100, 1e-9);
    TransformFixture edge;
    edge.DragHandle(3, false, 340, 150);
    // The right edge goes from x = 300 to 340 while the left one stays at 100: 240 / 200 = 1.2.
    EXPECT_NEAR(edge.T().zoomX, 1.2, 1e-12);
    EXPECT_EQ(edge.T().zoomY, 1.0);
    EXPECT_NEAR(edge.T().Handles8()[7].x, 100, 1e-9);
}

// From the centre (200, 150) the handle starts at (100, 50) and ends at (200, 100), a ratio of 2
// on both axes. The centre holds, so no offset arises.
TEST(TransformDragTest, WithTheCentreFixedACornerAtTwiceTheDistanceDoublesBothScales) {
    TransformFixture f;
    f.DragHandle(4, true, 400, 250);
    EXPECT_NEAR(f.T().zoomX, 2.0, 1e-12);
    EXPECT_NEAR(f.T().zoomY, 2.0, 1e-12);
    EXPECT_EQ(f.T().ofsX, 0.0);
}

// A refused drag must leave scale and offset untouched and ask for no repaint. Each row makes a
// new size or a divisor zero, apart from the first, which has no stored handles to measure from.
// The zero-height row drags a side edge, so a flat box refuses even a change of width.
TEST(TransformDragTest, ADragThatWouldCollapseOrDivideByNothingLeavesTheTransform) {
    struct Case {
        const char* what;
        NRECT area;
        int handle;
        bool centreFixed;
        CVector2d to;
        bool storeAnchors;
    };
    const Case cases[] = {
        {"fewer than eight anchors", NRECT(100, 100, 200, 100), 4, false, {400, 250}, false},
        {"edge onto the centre", NRECT(100, 100, 200, 100), 3, true, {200, 170}, true},
        {"edge onto the opposite edge", NRECT(100, 100, 200, 100), 3, false, {100, 150}, true},
        {"corner onto the opposite corner", NRECT(100, 100, 200, 100), 4, false, {100, 100}, true},
        {"zero width", NRECT(100, 100, 0, 100), 4, true, {400, 250}, true},
        {"zero height", NRECT(100, 100, 200, 0), 3, false, {340, 170}, true},
    };
    for (const Case& c : cases) {
        TransformFixture f;
        f.T().area = c.area;
        if (c.storeAnchors) {
            f.DragHandle(c.handle, c.centreFixed, c.to.x, c.to.y);
        } else {
            // DragHandle would store the handles, so this branch sets up the drag by hand and
            // leaves the anchor list unfilled.
            f.T().centerFixed = c.centreFixed;
            f.event.Transform().handleDrag = true;
            f.event.Transform().anchorIndex = c.handle;
            f.event.Mouse().TransformOp(f.window, c.to.x, c.to.y, 300, 200, 100, 50);
        }
        EXPECT_EQ(f.T().zoomX, 1.0) << c.what;
        EXPECT_EQ(f.T().zoomY, 1.0) << c.what;
        EXPECT_EQ(f.T().ofsX, 0.0) << c.what;
        EXPECT_EQ(f.view.transformRepaints, 0) << c.what;
    }
}

// Index 5 is the middle of the right edge, between corners 1 and 2. Both corners take the drag of
// (10, 10), and the left side stays.
TEST(TransformDragTest, FreeCornersAndEdgesFollowThePointer) {
    TransformFixture f;
    f.T().type = TFloatingTransform::Free;
    f.event.Transform().handleDrag = true;
    f.event.Transform().anchorIndex = 5;
    f.event.Mouse().TransformOp(f.window, 310, 160, 300, 150, 10, 10);
    EXPECT_EQ(f.T().freeV[1], CVector2d(310, 110));
    EXPECT_EQ(f.T().freeV[2], CVector2d(310, 210));
    EXPECT_EQ(f.T().freeV[0], CVector2d(100, 100));
}

// Vector anchors ---------------------------------------------------------------------------------

TEST(AnchorHandleTest, TheNearestHandleOfTheSelectedObjectsWinsAndTheActiveObjectIsReported) {
    GestureFixture f;
    f.AddObject().SetRect(50, 50, 50, 50);   // bottom-right handle at (100, 100)
    f.AddObject().SetRect(108, 100, 50, 50); // top-left handle at (108, 100)
    // AddObject leaves the newest object active, so the first is made active again. The pointer at
    // x = 103 is 3 pixels from its handle and 5 from the other object's.
    f.VectorLayer().vectors.set_active(0);
    CAnchorInfo info;
    EXPECT_TRUE(OnAnchor(&f.event, 103, 100, &info));
    EXPECT_EQ(info.anchorIndex, 4);
    EXPECT_EQ(info.objectIndex, 0);
    // With two objects selected a handle moves the selection.
    EXPECT_FALSE(info.vertex);
    EXPECT_TRUE(info.object);
}

// Panel handles count the vertices first, then the edge middles. The bottom edge runs from vertex
// 2 to vertex 3, so its middle (150, 200) is 4 + 2 = 6.
TEST(AnchorHandleTest, APanelsEdgeMiddlesFollowItsVertices) {
    GestureFixture f;
    f.AddObject().SetFrame({{100, 100}, {200, 100}, {200, 200}, {100, 200}}, 4.0);
    CAnchorInfo info;
    EXPECT_TRUE(OnAnchor(&f.event, 150, 201, &info));
    EXPECT_EQ(info.anchorIndex, 6);
    EXPECT_TRUE(info.vertex);
    EXPECT_TRUE(info.midpoint);
}

// (103, 98) is only 2 pixels from the top edge and about 3.6 from the corner, yet the corner wins.
// At (150, 98) no vertex is near: the answer is false, but the info still offers an insertion,
// with the point projected onto the edge.
TEST(AnchorHandleTest, AVertexBeatsAnEdgeAndAnEdgeAloneOffersAnInsertion) {
    GestureFixture f;
    f.AddPolygon({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    CAnchorInfo info;
    EXPECT_TRUE(OnAnchor(&f.event, 103, 98, &info));
    EXPECT_TRUE(info.vertex);
    EXPECT_FALSE(info.addPoint);
    EXPECT_FALSE(OnAnchor(&f.event, 150, 98, &info));
    EXPECT_TRUE(info.addPoint);
    EXPECT_EQ(info.insertIndex, 0);
    EXPECT_EQ(info.insertPoint, CVector2d(150, 100));
}

// (140, 140) lies in both boxes and the upper one decides. (180, 180) is beyond the upper box,
// which ends at 170, and so reaches the selected one. No handle is near there, so the body alone
// is enough for a hit.
TEST(AnchorHandleTest, AnUnselectedObjectOnTopHidesASelectedOneBelow) {
    GestureFixture f;
    f.AddObject().SetRect(100, 100, 100, 100);
    f.AddObject().SetRect(120, 120, 50, 50);
    f.VectorLayer().vectors.set_selected(1, false);
    f.VectorLayer().vectors.set_active(0);
    CAnchorInfo info;
    EXPECT_FALSE(OnAnchor(&f.event, 140, 140, &info));
    EXPECT_FALSE(info.object);
    EXPECT_TRUE(OnAnchor(&f.event, 180, 180, &info));
    EXPECT_TRUE(info.object);
}

TEST(AnchorHandleTest, MaterialHandlesTakeTheFirstWithinReach) {
    GestureFixture f;
    CMangaLayerOverlayProp prop;
    prop.polygon = {{100, 100}, {200, 100}, {250, 180}, {150, 250}, {60, 180}};
    f.Layer().materials.AddFrame(prop, false, false);
    // With five vertices the edge middles start at 5. The closing edge from (60, 180) to (100,
    // 100) is the fifth, so its middle (80, 140) is 5 + 4 = 9.
    EXPECT_EQ(OnAnchorMaterial(&f.event, 80, 140), 9);
    EXPECT_EQ(OnAnchorMaterial(&f.event, 251, 181), 2);
    EXPECT_EQ(OnAnchorMaterial(&f.event, 150, 170), -1);
}

// The drag is (7.2, -3.2). Freely, the vertex lands on whole pixels at (207, 97); with Shift the
// longer x part is kept and y stays at 100.
TEST(VertexDragTest, ShiftKeepsAPolygonVertexOnTheLongerAxis) {
    for (const bool shift : {false, true}) {
        GestureFixture f;
        f.tool.SetPath();
        f.tool.SetMode(0);
        CMangaVector& polygon = f.AddPolygon({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
        f.Hover(200, 100);
        if (shift) f.Down(KeyShift);
        f.Press(200, 100);
        // Stops the test if the press did not take the vertex, since the checks below would then
        // say nothing about the drag.
        ASSERT_TRUE(f.event.Anchor().movingVertex);
        f.Move(207.2, 96.8);
        EXPECT_EQ(polygon.m_vertex[1], shift ? CVector2d(207, 100) : CVector2d(207, 97));
        EXPECT_EQ(f.UndoLabel(), "Anchor (Move)");
    }
}

// The corner (150, 140) stays put. The pointer ends at (180, 170), beyond it, so that corner
// becomes the new origin and the size is 30 by 30, never negative.
TEST(VertexDragTest, ABoxHandleDraggedPastTheOppositeCornerTurnsTheBoxAround) {
    GestureFixture f;
    f.tool.SetPath();
    CMangaVector& box = f.AddObject();
    box.SetRect(100, 100, 50, 40);
    f.Hover(100, 100);
    f.Press(100, 100);
    f.Move(180, 170);
    EXPECT_EQ(box.m_box.x, 150);
    EXPECT_EQ(box.m_box.y, 140);
    EXPECT_EQ(box.m_box.width, 30);
    EXPECT_EQ(box.m_box.height, 30);
}

// The drag is 10 by 4. Aspect takes the longer side for both, and centre doubles the size about
// the press point: x = 50 - 10 = 40, y = 60 - 4 = 56.
TEST(ShapeRectTest, FillAndSelectionBoxesFollowAspectAndCentre) {
    struct Case {
        bool aspect, centre;
        double x, y, w, h, sw, sh;
    };
    const Case cases[] = {
        {false, false, 50, 60, 10, 4, 10, 4},
        {true, false, 50, 60, 10, 10, 10, 10},
        {false, true, 40, 56, 20, 8, 20, 8},
        {true, true, 40, 50, 20, 20, 20, 20},
    };
    for (const Case& c : cases) {
        GestureFixture f;
        f.Press(50, 60);
        f.Move(60, 64);
        double r[6];
        f.event.Mouse().GetFillSelectRect(r[0], r[1], r[2], r[3], r[4], r[5], c.aspect, c.centre);
        EXPECT_EQ(std::vector<double>(r, r + 6), (std::vector<double>{c.x, c.y, c.w, c.h, c.sw, c.sh}))
            << c.aspect << c.centre;
    }
}

TEST(ShapeRectTest, ABrushRectangleDraggedUpAndLeftStartsAtThePointer) {
    GestureFixture f;
    f.control.brushShape = CMangaControl::ShapeRectangle;
    f.Press(80, 90);
    f.Move(50.5, 60.25);
    double x, y, w, h;
    f.event.Mouse().GetBrushRect(x, y, w, h);
    EXPECT_EQ(std::vector<double>({x, y, w, h}), (std::vector<double>{50.5, 60.25, 29.5, 29.75}));
}

} // namespace
} // namespace kiln
