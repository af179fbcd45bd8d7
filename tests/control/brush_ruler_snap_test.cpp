/*
 * Checks how brush points and whole strokes are pulled onto a ruler: a line, a ray, a circle, a
 * polyline curve or the guides of a 3D object. The ruler's settings and its running state live in
 * one CMangaAlign, which the snap object both reads and writes, so the tests set fields there,
 * snap, and then look at the result and the fields. For 3D guides ChooseTarget3D stores the
 * indices of its choice in that state, and later snaps follow them. Points are given in page,
 * layer or client pixels, and many expected values come from converting between these.
 */
#include "control/control_fakes.h"
#include "core/brush/stroke.h"
#include "core/control/brush_ruler_snap.h"
#include "core/control/manga_align.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace kiln {
namespace {

using test::FakeScene;
using test::FakeView;

constexpr double kPi = std::numbers::pi;

void ExpectNear(CVector2d actual, CVector2d expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

// A ruler state and a 1000 x 1000 page seen at zoom 2 with the page origin at client (100, 50),
// so the 800 x 600 client area is centred on page point (150, 125).
struct RulerFixture {
    RulerFixture() { page.Initialize(1000, 1000); }

    // Each call builds a new snap object over the same align, page and view. What must last from
    // one input to the next, such as the curve index or the 3D target, is kept in align.
    CBrushRulerSnap Snap() { return CBrushRulerSnap(&align, &page, &view); }

    // A visible 3D object with a scene of its own in a new vector layer, or in layer `layer`.
    FakeScene* Add3D(NRECT box, int layer = -1) {
        // A negative index makes a new vector layer and AddLayerVector stores its index back in
        // the parameter, so the lines below work for both cases.
        if (layer < 0) page.AddLayerVector(&layer, false);
        CMangaVector* object = page.AddVector(page.LayerAt(layer), page.LayerAt(layer)->vectors.count());
        object->Set3D(L"scene");
        object->m_box = box;
        auto scene = std::make_unique<FakeScene>();
        // Taken before the move, since the unique_ptr is empty afterwards. The object owns the
        // scene, so the pointer is good for as long as the object keeps it.
        FakeScene* raw = scene.get();
        object->m_scene = std::move(scene);
        return raw;
    }

    // Declared before the page, which is given its address: members are built in this order and
    // destroyed in reverse.
    CMangaAlign align;
    CMangaEngine page{&align, nullptr};
    // Client pixels are page pixels times 2 plus (100, 50).
    FakeView view{2.0, 100, 50};
};

TEST(BrushRulerSnapTest, EachRulerMovesAPointAsItsGuideSays) {
    RulerFixture f;
    const CVector2d press(100, 100);
    // The parallel cases put the point 10 pixels beside the press. That distance is kept and laid
    // along a 45 degree line, so each coordinate changes by about 7.07.
    const double d = 10 / std::sqrt(2.0);
    struct Case {
        const char* what;
        TMangaAlignBrush brush;
        int axis;
        int cross;
        CVector2d p;
        CVector2d snapped;
    };
    // The point (130, 40) lies (30, 40) from the centre at (100, 0), which is 50 away in direction
    // (0.6, 0.8). The rays keep the 50 and take the press's direction, giving (100, 50). The
    // circle keeps the direction and takes its radius of 60, giving (136, 48).
    const Case cases[] = {
        // The vanishing point (and the radial centre) at (100, 0): straight down through A.
        {"vanish", AlignBrushVanish, 0, 0, {130, 40}, {100, 50}},
        {"radial", AlignBrushRadial, 0, 0, {130, 40}, {100, 50}},
        // The circle around (100, 0) with radius 60.
        {"circle", AlignBrushCircle, 0, 0, {100 + 30, 40}, {100 + 60 * 0.6, 60 * 0.8}},
        // The parallel ruler at pi/4 turns about A toward the point.
        {"para", AlignBrushPara, 0, 0, {110, 100}, {100 + d, 100 + d}},
        {"para back", AlignBrushPara, 0, 0, {90, 100}, {100 - d, 100 - d}},
        {"para cross", AlignBrushPara, 0, 1, {110, 100}, {100 + d, 100 - d}},
        {"para cross back", AlignBrushPara, 0, 1, {90, 100}, {100 - d, 100 + d}},
        {"horizontal", AlignBrushCross, 0, 0, {130, 40}, {130, 100}},
        {"vertical", AlignBrushCross, 1, 0, {130, 40}, {100, 40}},
        {"neither axis", AlignBrushCross, 2, 0, {130, 40}, {130, 40}},
        {"no ruler", AlignBrushNone, 0, 0, {130, 40}, {130, 40}},
    };
    f.align.vanishX = f.align.centerX = 100;
    f.align.vanishY = f.align.centerY = 0;
    f.align.radius = 60;
    for (const Case& k : cases) {
        f.align.SetBrush(k.brush);
        f.align.axis = k.axis;
        f.align.cross = k.cross;
        // The last argument is true because the parallel and cross rulers leave the point where it
        // is without it.
        ExpectNear(f.Snap().SnapPoint(press, k.p, true), k.snapped, k.what);
    }
    // Vanishing point and radial keep the point's own distance on a slanted ray as well.
    f.align.SetBrush(AlignBrushRadial);
    // The point is (-90, 50) from the centre, about 103 away and behind it as seen along the
    // press's ray. A projection onto the ray would give -14, on the wrong side. The snap keeps the
    // 103 and lands on the press's side.
    const CVector2d on = f.Snap().SnapPoint({130, 40}, {10, 50}, false);
    EXPECT_NEAR((on - CVector2d(100, 0)).Length(), (CVector2d(10, 50) - CVector2d(100, 0)).Length(), 1e-9);
    EXPECT_NEAR((on - CVector2d(100, 0)).Normalized().Dot(CVector2d(30, 40).Normalized()), 1.0, 1e-12);
}

TEST(BrushRulerSnapTest, DirectionalRulersWaitForTheSnapRedraw) {
    RulerFixture f;
    f.Add3D(NRECT(0, 0, 1000, 1000))->directions = {0.0};
    for (TMangaAlignBrush brush : {AlignBrushPara, AlignBrushCross, AlignBrush3D}) {
        f.align.SetBrush(brush);
        // The 3D ruler needs a target to follow, so the one set up above is named by hand. The
        // other two brushes do not depend on it.
        f.align.target3DMark = 0;
        f.align.target3DLayer = f.align.target3DObject = f.align.target3DDir = 0;
        // The same snap object serves both calls, so the flag is all that differs between them.
        CBrushRulerSnap snap = f.Snap();
        ExpectNear(snap.SnapPoint({100, 100}, {130, 140}, false), {130, 140}, "before");
        const CVector2d after = snap.SnapPoint({100, 100}, {130, 140}, true);
        EXPECT_FALSE(after.x == 130 && after.y == 140) << brush;
    }
}

TEST(BrushRulerSnapTest, OnTheCircleEveryStrokeFollowsTheCircleThroughItsPress) {
    RulerFixture f;
    f.align.SetBrush(AlignBrushCircle);
    f.align.centerX = 300;
    f.align.centerY = 200;
    const CVector2d press(360.7, 280.2);
    // What the tool state machine does at every press.
    f.align.radius = int((press - CVector2d(300, 200)).Length());
    // The second point is barely off the centre and is still carried out to the full radius, as
    // its direction alone counts.
    for (CVector2d p : {CVector2d(500, 200), CVector2d(301, 199), CVector2d(250, 400)}) {
        const CVector2d on = f.Snap().SnapPoint(press, p, false);
        // The press is (60.7, 80.2) from the centre, about 100.58 away, and the int cast cuts this
        // to 100. The stroke therefore runs on radius 100, up to a pixel inside the press.
        EXPECT_NEAR((on - CVector2d(300, 200)).Length(), 100.0, 1e-9);
        EXPECT_NEAR((on - CVector2d(300, 200)).Normalized().Dot((p - CVector2d(300, 200)).Normalized()), 1.0,
                    1e-12);
    }
}

// Forty polyline points 10 client pixels apart: page points (5 i, 0).
void SetLineCurve(CMangaAlign& align) {
    align.SetBrush(AlignBrushCurve);
    align.curveClient.clear();
    for (int i = 0; i < 40; ++i) align.curveClient.push_back({100.0 + 10 * i, 50.0});
}

TEST(BrushRulerSnapTest, TheCurveRulerMovesAtMostEightPolylinePointsPerInput) {
    RulerFixture f;
    SetLineCurve(f.align);
    CBrushRulerSnap snap = f.Snap();
    ExpectNear(snap.SnapPoint({}, {0.4, 3}, false), {0, 0}, "first");
    EXPECT_EQ(f.align.curveSnapIndex, 0);
    // Point 20 at page x 100 is the nearest to the input. From index 0 the snap gets there in
    // steps of at most 8, then stays.
    const int expected[] = {8, 16, 20, 20};
    for (int index : expected) {
        ExpectNear(snap.SnapPoint({}, {100, 7}, false), {5.0 * index, 0}, "along");
        EXPECT_EQ(f.align.curveSnapIndex, index);
    }
}

TEST(BrushRulerSnapTest, AClosedCurveWrapsFromItsLastPointToItsFirst) {
    RulerFixture f;
    SetLineCurve(f.align);
    for (bool closed : {false, true}) {
        f.align.curveClosed = closed;
        f.align.curveSnapIndex = 39;
        // The input is next to point 0. A closed curve goes from 39 straight on to 0, while an
        // open one can just step back 8 points to 31, at page x 5 * 31 = 155.
        ExpectNear(f.Snap().SnapPoint({}, {1, 1}, false), {closed ? 0.0 : 155.0, 0},
                   closed ? "closed" : "open");
        EXPECT_EQ(f.align.curveSnapIndex, closed ? 0 : 31);
    }
}

TEST(BrushRulerSnapTest, WithoutACurvePointInReachThePointStays) {
    RulerFixture f;
    f.align.SetBrush(AlignBrushCurve);
    // An index left from an earlier curve. It must be dropped once there are no points, or it
    // would refer to one that is gone.
    f.align.curveSnapIndex = 5;
    ExpectNear(f.Snap().SnapPoint({}, {12, 34}, false), {12, 34}, "empty");
    EXPECT_EQ(f.align.curveSnapIndex, -1);
    // Farther than 99999 pixels.
    SetLineCurve(f.align);
    ExpectNear(f.Snap().SnapPoint({}, {200000, 0}, false), {200000, 0}, "far");
    EXPECT_EQ(f.align.curveSnapIndex, -1);
    // No view, no curve to snap to.
    CBrushRulerSnap blind(&f.align, &f.page, nullptr);
    // The curve is kept in client pixels and cannot be brought to the page without a view, so the
    // input stays although point 1 at (5, 0) is right beside it.
    ExpectNear(blind.SnapPoint({}, {5, 0.5}, false), {5, 0.5}, "no view");
}

TEST(BrushRulerSnapTest, TheNearestCurvePointIsWithinAHundredClientPixels) {
    RulerFixture f;
    SetLineCurve(f.align);
    double distance = -1;
    f.align.pointerX = 50; // client (200, 70), 20 below point 10
    f.align.pointerY = 10;
    EXPECT_EQ(f.Snap().NearestSnapCurveSubdiv(&distance), 10);
    EXPECT_DOUBLE_EQ(distance, 20.0);
    f.align.pointerY = 60; // 120 client pixels below the curve
    EXPECT_EQ(f.Snap().NearestSnapCurveSubdiv(&distance), -1);
    // On a miss the distance comes back as the limit of 100, not as the real 120.
    EXPECT_EQ(distance, 100.0);

    f.align.pointerY = 10;
    // Reset so that the last check can tell that neither call below writes the distance: both give
    // up before searching, one because of the setting flag and one because of the brush.
    distance = -1;
    f.align.setting = true;
    EXPECT_EQ(f.Snap().NearestSnapCurveSubdiv(&distance), -1);
    f.align.setting = false;
    f.align.SetBrush(AlignBrushRadial);
    EXPECT_EQ(f.Snap().NearestSnapCurveSubdiv(&distance), -1);
    EXPECT_EQ(distance, -1);
}

CStroke StrokeOf(std::vector<CVector2d> points) {
    CStroke stroke;
    for (CVector2d p : points) {
        TStrokePoint s;
        s.x = p.x;
        s.y = p.y;
        // A value the snaps have no reason to produce, so a test can tell that they move a sample
        // and keep its pressure.
        s.pressure = 0.25;
        stroke.points.push_back(s);
    }
    return stroke;
}

TEST(BrushRulerSnapTest, StrokeFormsSnapInPagePixelsAndKeepTheSamples) {
    RulerFixture f;
    f.align.axis = 0;
    const CVector2d offset(30, 40);
    CStroke stroke = StrokeOf({{0, 0}, {20, 5}, {50, -5}});
    // The press is in page pixels and the stroke in layer pixels. The horizontal line through page
    // y 100 is y 100 - 40 = 60 in the layer.
    f.Snap().SnapXY({100, 100}, offset, stroke);
    for (const TStrokePoint& p : stroke.points) {
        EXPECT_EQ(p.y, 60.0);
        EXPECT_EQ(p.pressure, 0.25);
    }
    EXPECT_EQ(stroke.points[2].x, 50.0);

    // Parallel at pi/4 about the press (30, 40), which is the layer's origin.
    CStroke para = StrokeOf({{10, 0}, {-10, 0}});
    f.Snap().SnapPara({30, 40}, offset, para);
    const double d = 10 / std::sqrt(2.0);
    EXPECT_NEAR(para.points[0].x, d, 1e-9);
    EXPECT_NEAR(para.points[0].y, d, 1e-9);
    EXPECT_NEAR(para.points[1].x, -d, 1e-9);
    EXPECT_NEAR(para.points[1].y, -d, 1e-9);
}

TEST(BrushRulerSnapTest, TheLayerOffsetComesFromTheActiveLayerUnlessTheSelectionPenPaints) {
    RulerFixture f;
    // The page has no layer yet, so there is no offset to take.
    EXPECT_EQ(RulerLayerOffset(&f.page, false), CVector2d());
    int index = 0;
    f.page.AddLayer32(&index, false, false);
    f.page.SetActive(index);
    f.page.ActiveLayer()->SetOffset(30, 40);
    EXPECT_EQ(RulerLayerOffset(&f.page, false), CVector2d(30, 40));
    EXPECT_EQ(RulerLayerOffset(&f.page, true), CVector2d());
    EXPECT_EQ(RulerLayerOffset(nullptr, false), CVector2d());
}

TEST(BrushRulerSnapTest, WithoutAVisible3DObjectStrokesAreNotBent) {
    RulerFixture f;
    f.align.SetBrush(AlignBrush3D);
    // A hidden 3D object, a visible one in a hidden layer and a plain rectangle do not count.
    f.Add3D(NRECT(0, 0, 1000, 1000))->directions = {0.0};
    f.page.VectorAt(0, 0)->m_prop.m_visible = false;
    f.Add3D(NRECT(0, 0, 1000, 1000))->directions = {0.0};
    f.page.LayerAt(1)->prop.visible = false;
    f.page.AddVector(f.page.LayerAt(0), 1)->SetRect(0, 0, 1000, 1000);

    CBrushRulerSnap snap = f.Snap();
    // With no object to choose, the stroke's own direction is returned, (30, 40) / 50, and the
    // mark becomes -1, which later 3D snaps take as nothing to follow.
    const CVector2d dir = snap.ChooseTarget3D(StrokeOf({{0, 0}, {30, 40}}), {});
    ExpectNear(dir, {0.6, 0.8}, "direction");
    EXPECT_EQ(f.align.target3DMark, -1);
    ExpectNear(snap.SnapPoint({0, 0}, {33, 44}, true), {33, 44}, "unbent");
    CStroke stroke = StrokeOf({{1, 2}, {33, 44}});
    snap.Snap3D({0, 0}, {}, stroke);
    EXPECT_EQ(stroke.points[1].x, 33);
    EXPECT_EQ(stroke.points[1].y, 44);
}

TEST(BrushRulerSnapTest, ABoxHoldingTheWindowCentreBeatsANearerEarlierOne) {
    RulerFixture f;
    // The window centre is page point (150, 125).
    f.Add3D(NRECT(151, 126, 2, 2))->directions = {0.0};
    f.Add3D(NRECT(500, 500, 10, 10))->directions = {0.0};
    // Becomes object 1 of layer 1. Its centre (500, 500) is far from the window's, while the first
    // box's centre (152, 127) is under 3 pixels away, yet this box wins because it contains the
    // window centre.
    f.Add3D(NRECT(0, 0, 1000, 1000), 1)->directions = {0.0};
    f.Snap().ChooseTarget3D(StrokeOf({{0, 0}, {10, 0}}), {});
    EXPECT_EQ(f.align.target3DLayer, 1);
    EXPECT_EQ(f.align.target3DObject, 1);
    EXPECT_EQ(f.align.target3DMark, 0);

    // Without a box holding it, the nearest box centre wins.
    f.page.VectorAt(1, 1)->m_prop.m_visible = false;
    f.Snap().ChooseTarget3D(StrokeOf({{0, 0}, {10, 0}}), {});
    EXPECT_EQ(f.align.target3DLayer, 0);
    EXPECT_EQ(f.align.target3DObject, 0);
}

TEST(BrushRulerSnapTest, TheGuideMostInLineWithTheStrokeWins) {
    RulerFixture f;
    FakeScene* scene = f.Add3D(NRECT(0, 0, 1000, 1000));
    // A stroke along x, in layer pixels of a layer offset by (50, 100).
    const CStroke stroke = StrokeOf({{0, 0}, {100, 0}});
    // The stroke starts at page (50, 100) once the layer offset is added. From there the second
    // vanishing point is (-1050, 10) away, about 0.01 radians off the stroke's line, which beats
    // the direction at 0.1. Pointing backwards does not count against a guide.
    scene->vanishing = {{100, 200}, {-1000, 110}};
    scene->directions = {kPi / 2, 0.1};
    f.Snap().ChooseTarget3D(stroke, {50, 100});
    EXPECT_EQ(f.align.target3DVanish, 1);
    EXPECT_EQ(f.align.target3DDir, -1);
    EXPECT_EQ(f.align.target3DLine, -1);

    // The added direction runs exactly against the stroke and so is fully in line with it. The
    // vanishing point chosen before must be cleared, as one kind of guide is followed at a time.
    scene->directions = {kPi / 2, 0.1, kPi};
    f.Snap().ChooseTarget3D(stroke, {50, 100});
    EXPECT_EQ(f.align.target3DVanish, -1);
    EXPECT_EQ(f.align.target3DDir, 2);

    // Ties keep the first.
    scene->vanishing.clear();
    scene->directions = {0.0, kPi};
    f.Snap().ChooseTarget3D(stroke, {});
    EXPECT_EQ(f.align.target3DDir, 0);
}

TEST(BrushRulerSnapTest, ThreeDSnapsFollowTheTargetAndTurnADirectionPointingAway) {
    RulerFixture f;
    FakeScene* scene = f.Add3D(NRECT(0, 0, 1000, 1000));
    scene->vanishing = {{100, 0}};
    scene->directions = {0.0};
    f.align.SetBrush(AlignBrush3D);
    f.align.target3DMark = f.align.target3DLayer = f.align.target3DObject = 0;
    const CVector2d press(100, 100);

    f.align.target3DVanish = 0;
    // Onto the ray from the vanishing point through the press, at the point's own distance.
    ExpectNear(f.Snap().Snap3D(press, {130, 140}), {100, std::sqrt(30.0 * 30.0 + 140.0 * 140.0)},
               "vanishing point");

    // Cleared so that the direction set next is the guide that is followed.
    f.align.target3DVanish = -1;
    f.align.target3DDir = 0;
    // The point is (10, 3) from the press, and its full distance of sqrt(109), about 10.44, is
    // laid along the guide, not just the 10 of its projection.
    ExpectNear(f.Snap().Snap3D(press, {110, 103}), {100 + std::sqrt(109.0), 100}, "along");
    EXPECT_EQ(scene->directions[0], 0.0);
    // The point now lies behind the press, so the direction stored in the scene is itself turned
    // by pi. The turn outlasts the call, as the next check shows.
    ExpectNear(f.Snap().Snap3D(press, {90, 103}), {100 - std::sqrt(109.0), 100}, "turned");
    EXPECT_DOUBLE_EQ(scene->directions[0], kPi);

    // A target left behind by a deleted object or guide bends nothing.
    f.align.target3DDir = 3;
    // The scene holds a single direction, so index 3 is out of range and the point must come back
    // unchanged.
    ExpectNear(f.Snap().Snap3D(press, {90, 103}), {90, 103}, "no guide");
    f.align.target3DObject = 7;
    f.align.target3DDir = 0;
    ExpectNear(f.Snap().Snap3D(press, {90, 103}), {90, 103}, "no object");
}

} // namespace
} // namespace kiln
