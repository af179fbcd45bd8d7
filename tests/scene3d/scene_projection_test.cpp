// The projection of a scene: the parameters a rectangle gives, where points land, the near
// clipping, the transforms and what a scene copy takes over.
#include "core/scene3d/scene3d.h"

#include "scene3d/scene3d_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kiln {
namespace {

TEST(SceneProjectionTest, ScaleIsTheDiagonalAndFocalTheCotangentOfHalfTheAngle) {
    struct Case {
        int w, h;
        double angle, scale, focal;
    };
    // Only angles strictly between 0 and 180 give a cotangent: 60 gives cot 30 = 1.7320508, while
    // 180, 200 and -5 fall back to 1. An empty rectangle gives scale 0 and leaves focal valid.
    const Case cases[] = {
        {640, 480, 0, 800.0, 1.0}, {645, 480, 180, 804.0056, 1.0},   {0, 0, 200, 0.0, 1.0},
        {0, 0, -5, 0.0, 1.0},      {640, 480, 60, 800.0, 1.7320508}, {640, 480, 90, 800.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.angle);
        CScene3D scene;
        scene.angle = c.angle;
        scene.roll = 0.25;
        scene.SetShowRect(NRECT(3, 4, c.w, c.h));
        EXPECT_EQ(scene.showRect, NRECT(3, 4, c.w, c.h));
        EXPECT_NEAR(scene.scale, c.scale, 5e-5);
        EXPECT_NEAR(scene.focal, c.focal, 5e-8);
        // SetShowRect also takes over the roll, so a later change of roll needs another call
        // before points turn with it.
        EXPECT_EQ(scene.screenRoll, 0.25);
    }
    CScene3D scene;
    // The fallback is exactly 1, not merely near it; the cotangent of 90 degrees, for 180, would
    // have been about 0.
    for (double angle : {0.0, 180.0, 360.0}) {
        scene.angle = angle;
        scene.SetShowRect(NRECT(0, 0, 640, 480));
        EXPECT_EQ(scene.focal, 1.0) << angle;
    }
}

TEST(SceneProjectionTest, PointsLandAroundTheCentreOfTheRectangle) {
    CScene3D scene;
    scene.angle = 0;
    scene.SetShowRect(NRECT(-100, 10, 640, 480));
    // Depth 0 cannot be divided by; such a point lands on the centre, (-100 + 320, 10 + 240).
    EXPECT_EQ(scene.ToScreen(CVector3(5, 7, 0)), CVector2d(220, 250));
    // 128 * 800 / 512 = 200 to the right and 64 * 800 / 512 = 100 up from the centre (220, 250).
    EXPECT_EQ(scene.ToScreen(CVector3(128, 64, 512)), CVector2d(420, 150));
    EXPECT_EQ(scene.ToScreen(CVector3(-128, -64, 1024)), CVector2d(120, 300));
    scene.roll = std::numbers::pi / 2; // a quarter turn takes image right to image up
    scene.SetShowRect(NRECT(-100, 10, 640, 480));
    const CVector2d p = scene.ToScreen(CVector3(128, 0, 512));
    EXPECT_NEAR(p.x, 220, 1e-9);
    EXPECT_NEAR(p.y, 50, 1e-9);
}

TEST(SceneProjectionTest, NearClipCutsAtTheNearDepthExactly) {
    struct Case {
        CVector3 a, b;
        bool kept;
        CVector3 a2, b2;
    };
    // With both ends nearer than 2 the segment is refused and its ends stay untouched; an end at
    // exactly 2 is kept as it is. Otherwise the nearer end moves along the segment, whichever
    // argument it is: from (-3, 1, -7) to (3, 7, 5) the cut is at 9 / 12 of the way, (1.5, 5.5,
    // 2).
    const Case cases[] = {
        {{0, 0, 1}, {5, 5, 1.999}, false, {0, 0, 1}, {5, 5, 1.999}},
        {{1, 2, 2}, {3, 4, 10}, true, {1, 2, 2}, {3, 4, 10}},
        {{0, 0, 0}, {10, 20, 4}, true, {5, 10, 2}, {10, 20, 4}},
        {{10, 20, 4}, {0, 0, 0}, true, {10, 20, 4}, {5, 10, 2}},
        {{-3, 1, -7}, {3, 7, 5}, true, {1.5, 5.5, 2}, {3, 7, 5}},
    };
    CScene3D scene;
    for (const Case& c : cases) {
        // NearClip moves the ends in place, so it works on copies.
        CVector3 a = c.a, b = c.b;
        EXPECT_EQ(scene.NearClip(a, b), c.kept);
        test::ExpectNear(a, c.a2.x, c.a2.y, c.a2.z);
        test::ExpectNear(b, c.b2.x, c.b2.y, c.b2.z);
    }
    // Over a span of a million units an interpolated depth could miss 2 by rounding, so the result
    // is compared without tolerance.
    CVector3 a(7, 7, -1e6), b(1, 1, 3);
    ASSERT_TRUE(scene.NearClip(a, b));
    EXPECT_EQ(a.z, 2.0);
}

TEST(SceneProjectionTest, CameraTransformsTheEyeToTheOriginLookingAlongZ) {
    CScene3D scene; // the default camera, looking down at the origin
    C44Matrix m;
    scene.World2CameraMatrix(m);
    CVector3 eye, aim;
    m.Transform(scene.pos, eye);
    m.Transform(scene.aim, aim);
    test::ExpectNear(eye, 0, 0, 0);
    // The aim lies straight ahead at the default camera's distance of 600.
    test::ExpectNear(aim, 0, 0, 600);

    CObject3D box;
    box.SetBox(2, 2, 2);
    box.pos.Set(10, 0, 0);
    box.ry = 1.0;
    box.billboard = true; // faces the camera: the camera's yaw in place of its own
    scene.yaw = 0.5;
    CObject3D turned;
    turned.pos = box.pos;
    // Stands in for the billboard: same place, with the camera's yaw as its own turn. All 16
    // elements must match exactly, so neither the box's own ry of 1.0 nor its size may enter the
    // matrix.
    turned.ry = 0.5;
    C44Matrix a, b;
    scene.Object2WorldMatrix(box, a);
    scene.Object2WorldMatrix(turned, b);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.m[i], b.m[i]);

    CObject3D mesh;
    mesh.kind = PrimitiveObj;
    mesh.objScaleX = 2, mesh.objScaleY = 3, mesh.objScaleZ = 4;
    mesh.pos.Set(1, 1, 1);
    scene.Object2WorldMatrix(mesh, a);
    CVector3 p;
    a.Transform(CVector3(1, 1, 1), p);
    // Scaled first, then moved: 1 * 2 + 1, 1 * 3 + 1, 1 * 4 + 1. The other order would give 4, 6,
    // 8.
    test::ExpectNear(p, 3, 4, 5);
}

TEST(SceneProjectionTest, AxisHelpersOfTheDivisionRule) {
    struct Case {
        CVector3 d;
        int axis;
    };
    // The longest extent wins by absolute value, so -5 gives axis 1. A tie for the longest gives
    // 2, even for (5, 5, 1), where z is the shortest.
    for (const Case& c : {Case{{5, 1, 1}, 0}, Case{{1, -5, 1}, 1}, Case{{1, 1, 5}, 2}, Case{{5, 5, 1}, 2},
                          Case{{0, 0, 0}, 2}, Case{{5, 1, 5}, 2}}) {
        EXPECT_EQ(CScene3D::GetAxis(c.d, CVector3()), c.axis) << c.d.x << " " << c.d.y << " " << c.d.z;
    }
    // Two different axes give the third one; the same axis twice gives 1, even for 1 itself.
    const int other[3][3] = {{1, 2, 1}, {2, 1, 0}, {1, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) EXPECT_EQ(CScene3D::OtherAxis(a, b), other[a][b]) << a << b;
}

TEST(SceneProjectionTest, CopyTakesTheCameraAndTwoSwitchesOnly) {
    CObjects3DList listA, listB;
    CScene3D a, b;
    a.Initialize(&listA);
    b.Initialize(&listB);
    a.aim.Set(1, 2, 3);
    a.distance = 100;
    a.yaw = 0.3, a.pitch = -0.2, a.roll = 0.1, a.angle = 45;
    a.pos.Set(0, 0, 0); // stale: the copy derives its own
    a.culling = true;
    a.shadowing = false;
    // These three are set away from the values expected in b afterwards, so taking any of them
    // over would show.
    a.fadeInactive = true;
    a.collectGuides = false;
    a.nearClip = 9;
    const CImage32 label(2, 2);
    b.labelX = &label;
    b.parallelAngles = {1.0};
    b.Copy(&a);
    EXPECT_EQ(b.list, &listB);
    EXPECT_EQ(b.labelX, &label);
    EXPECT_EQ(b.parallelAngles, std::vector<double>{1.0});
    EXPECT_TRUE(b.culling);
    EXPECT_FALSE(b.shadowing);
    EXPECT_FALSE(b.fadeInactive);
    EXPECT_TRUE(b.collectGuides);
    EXPECT_EQ(b.nearClip, 2.0);
    EXPECT_EQ(b.angle, 45);
    EXPECT_EQ(b.roll, 0.1);
    CCamera3D expected;
    expected.Copy(a);
    // Tolerance 0: the position must come out just as the plain camera's own copy derives it.
    test::ExpectNear(b.pos, expected.pos.x, expected.pos.y, expected.pos.z, 0);
    // Guards against both copies keeping the stale origin: the aim is less than 4 units from it
    // and the distance is 100, so a derived eye is well beyond 50.
    EXPECT_GT(b.pos.Size(), 50);
    // Copying from null changes nothing.
    b.Copy(nullptr);
    EXPECT_EQ(b.angle, 45);
}

} // namespace
} // namespace kiln
