/*
 * Checks the geometry of a lifted selection while it is transformed by offset, zoom and angle, by
 * four free corners or by a mesh of points. The fixture prepares a page with a selection, and a
 * Begin call lifts it and lays the corners or grid over the lifted area. The tests then change
 * parameters or points through view.Floating() and compare the coordinates with ones worked out by
 * hand. A test that lifts twice calls EndTransform in between, which shows what is reset and what
 * is kept.
 */
#include "core/engine/manga_layer.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_floating.h"
#include "engine/page_builder.h"
#include "view/page_paint.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace kiln {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A page whose selection lifts, grown by a pixel, as the 100 x 50 area at (10, 20).
class FloatingTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::BuildStack(page, {{Layer32bpp, 1}}, 300, 300);
        view.Initialize(&page);
        test::Paint32(page.LayerAt(0), NRECT(0, 0, 200, 200), Bpp32(0xFFFF0000));
        // The selection is a pixel smaller on each side than the area the tests expect: 11 - 1 =
        // 10, 21 - 1 = 20, 98 + 2 = 100 and 48 + 2 = 50.
        test::SelectRect(page, NRECT(11, 21, 98, 48));
    }
    CMangaViewFloating& F() { return view.Floating(); }

    // The view is given a pointer to the page, so the page is declared first and, members being
    // destroyed in reverse order, outlives it.
    CMangaEngine page{nullptr, nullptr};
    CMangaView view;
};

void ExpectPoints(const std::vector<CVector2d>& actual, const std::vector<CVector2d>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << i;
    }
}

TEST_F(FloatingTransformTest, AnglesWrapOnceEachWay) {
    struct Case {
        double in, out;
    } cases[] = {{-0.1, kTwoPi - 0.1}, {kTwoPi, 0.0}, {7.0, 7.0 - kTwoPi}, {-7.0, -7.0 + kTwoPi}};
    for (const Case& c : cases) {
        F().SetTransformRot(c.in);
        EXPECT_DOUBLE_EQ(F().TransformRot(), c.out) << c.in;
    }
    // The last case leaves -7.0 + 2 pi, about -0.717, which stays negative because a single turn
    // is added.
    EXPECT_LT(F().TransformRot(), 0.0) << "one correction only";
}

TEST_F(FloatingTransformTest, OffsetsAlignToWholePixelsUnscaledOrAboutTheCentre) {
    struct Case {
        double offset, zoom;
        bool centre;
        double aligned;
    } cases[] = {
        {2.5, 1.0, false, 3.0}, {2.5, 1.5, false, 2.5}, {2.5, 1.5, true, 3.0}, {-2.5, 1.0, false, -2.0}};
    // Halves round upwards: 2.5 gives 3 and -2.5 gives -2. Setting zoomX alone to 1.5 stops y from
    // aligning as well, unless the transform is about the centre.
    for (const Case& c : cases) {
        F().ofsX = F().ofsY = c.offset;
        F().zoomX = c.zoom;
        F().SetTransformCenter(c.centre);
        EXPECT_EQ(F().TransformOfsX_Align(), c.aligned) << c.offset << " " << c.zoom << " " << c.centre;
        EXPECT_EQ(F().TransformOfsY_Align(), c.aligned);
    }
}

TEST_F(FloatingTransformTest, TheFreeFormStartsOnTheLiftedRectangle) {
    F().BeginTransformFree();
    ASSERT_EQ(F().area, NRECT(10, 20, 100, 50));
    EXPECT_TRUE(F().TypeFree());
    std::vector<CVector2d> corners;
    F().GetTransformAnchor4(corners);
    ExpectPoints(corners, {{10, 20}, {110, 20}, {110, 70}, {10, 70}});
    EXPECT_DOUBLE_EQ(F().FreeZoom(), 1.0);
    // Turned half a turn about its centre it keeps its size; shrunk to a point it counts as 1.
    double cx = 0, cy = 0;
    // The centre is (60, 45), so half a turn sends corner 0 from (10, 20) to (2 x 60 - 10, 2 x 45
    // - 20) = (110, 70).
    F().FreeCenter(&cx, &cy);
    EXPECT_DOUBLE_EQ(cx, 60.0);
    F().FreeRotate(cx, cy, std::numbers::pi);
    ExpectPoints({F().FreeV(0)}, {{110, 70}});
    EXPECT_NEAR(F().FreeZoom(), 1.0, 1e-12);
    for (int i = 0; i < 4; ++i) F().FreeV(i) = {5, 5};
    EXPECT_EQ(F().FreeZoom(), 1.0);
}

TEST_F(FloatingTransformTest, TheCornersFollowTheRotateAndZoomParameters) {
    F().BeginTransform();
    F().zoomX = 2.0;
    F().ofsX = 10.0;
    F().SetTransformRot(std::numbers::pi / 2);
    F().StoreTransformV();
    // Centre (70, 45); the 200 x 50 rectangle turned a quarter clockwise.
    std::vector<CVector2d> corners;
    F().GetTransformAnchor4(corners);
    // Corner 0 lies at (-100, -25) from the centre. With y pointing down, a quarter turn takes (x,
    // y) to (-y, x), here (25, -100), which lands on (95, -55).
    ExpectPoints(corners, {{95, -55}, {95, 145}, {45, 145}, {45, -55}});
    std::vector<CVector2d> handles;
    F().GetTransformAnchor8(handles);
    ASSERT_EQ(handles.size(), 8u);
    EXPECT_NEAR(handles[0].x, 95, 1e-9);
    EXPECT_NEAR(handles[1].x, 95, 1e-9) << "top middle";
    EXPECT_NEAR(handles[1].y, 45, 1e-9);
}

TEST_F(FloatingTransformTest, TheMeshIsARegularGridOverTheArea) {
    F().BeginTransformMesh();
    EXPECT_TRUE(F().TypeMesh());
    F().MeshResize(3, 2);
    ExpectPoints(F().mesh, {{10, 20}, {60, 20}, {110, 20}, {10, 70}, {60, 70}, {110, 70}});
    F().MeshResize(5, 5);
    EXPECT_EQ(&F().Mesh(-1, 99), &F().Mesh(0, 4)) << "indexes clamped";
    EXPECT_DOUBLE_EQ(F().Mesh(2, 2).x, 60.0);
    EXPECT_DOUBLE_EQ(F().Mesh(2, 2).y, 45.0);
    double cx = 0, cy = 0;
    F().MeshCenter(&cx, &cy);
    EXPECT_DOUBLE_EQ(cx, 60.0);
    EXPECT_DOUBLE_EQ(cy, 45.0);
    F().MeshMove(0.7, -1.7);
    F().MeshInteger();
    // The move takes (10, 20) to (10.7, 18.3), and MeshInteger drops the fraction: x becomes 10,
    // where rounding would give 11.
    EXPECT_EQ(F().Mesh(0, 0), CVector2d(10, 18));
    EXPECT_EQ(F().MeshZoom(), 1.0);
}

TEST_F(FloatingTransformTest, TheMeshIgnoresFlipAndEveryFormButTheIdentityIsEnabled) {
    F().BeginTransform();
    EXPECT_FALSE(F().TransformEnabled());
    F().Flip();
    EXPECT_TRUE(F().TransformFlip());
    EXPECT_TRUE(F().TransformEnabled());
    F().EndTransform();
    F().BeginTransformFree();
    EXPECT_FALSE(F().TransformFlip()) << "every lift resets the flip";
    EXPECT_TRUE(F().TransformEnabled());
    F().EndTransform();
    F().BeginTransformMesh();
    EXPECT_TRUE(F().TransformEnabled());
    F().Flip();
    EXPECT_FALSE(F().TransformFlip());
}

TEST_F(FloatingTransformTest, SettingsSurviveEndTransformAndTheRestIsReset) {
    F().BeginTransformMesh();
    F().MeshResize(4, 3);
    F().SetTransformCenter(false);
    F().meshLock = true;
    F().perspective = false;
    F().zoomY = 3.0;
    F().EndTransform();
    EXPECT_FALSE(F().TransformMode());
    // The settings are read back after a new lift, so the test holds whether EndTransform or
    // BeginTransform does the resetting.
    F().BeginTransform();
    EXPECT_EQ(F().meshW, 4);
    EXPECT_EQ(F().meshH, 3);
    EXPECT_EQ(F().mesh.size(), 12u);
    EXPECT_FALSE(F().TransformCenter());
    EXPECT_TRUE(F().meshLock);
    EXPECT_FALSE(F().perspective);
    EXPECT_EQ(F().zoomY, 1.0);
    EXPECT_TRUE(F().TypeRotZoom());
}

TEST_F(FloatingTransformTest, MoveOffsetMovesCornersAndGridButNotTheOffset) {
    F().BeginTransformMesh();
    F().MoveOffset(-10, -20);
    EXPECT_EQ(F().FreeV(0), CVector2d(0, 0));
    // Indexes are clamped, so (4, 4) is the last point of any grid up to 5 x 5. It starts at (110,
    // 70).
    EXPECT_EQ(F().Mesh(4, 4), CVector2d(100, 50));
    EXPECT_EQ(F().TransformOfsX(), 0.0);
}

} // namespace
} // namespace kiln
