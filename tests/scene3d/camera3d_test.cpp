/*
 * Checks how SetAim derives the eye position from aim, distance, pitch and yaw, and how a stored
 * view is compared with a camera and set back into it. The fields are written directly, so pos is
 * stale until SetAim runs.
 */
#include "core/scene3d/camera3d.h"
#include "scene3d/scene3d_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kiln;
using kiln::test::ExpectNear;

TEST(Camera3DTest, EyeFollowsAimDistanceAndTurns) {
    CCamera3D camera;
    EXPECT_EQ(camera.pitch, -0.5235987755982988);
    EXPECT_EQ(camera.angle, 90.0);
    EXPECT_EQ(camera.distance, 600.0);
    // The default pitch is -30 degrees in radians: the eye sits 600 * sin 30 = 300 up and 600 *
    // cos 30 = 519.6 back along -z.
    ExpectNear(camera.pos, 0, 300, -519.6152422706632);

    camera.yaw = 3.141592653589793 / 2;
    camera.SetAim();
    ExpectNear(camera.pos, 519.6152422706632, 300, 0);

    camera.aim.Set(10, 0, 0);
    camera.yaw = 0;
    camera.pitch = 0;
    camera.distance = 50;
    // Roll and angle change here too, yet the eye stays exactly 50 behind the aim.
    camera.roll = 1;
    camera.angle = 40;
    camera.SetAim();
    ExpectNear(camera.pos, 10, 0, -50);
}

TEST(Camera3DTest, StoredViews) {
    CCamera3D camera;
    camera.aim.Set(1, 2, 3);
    camera.roll = 0.25;
    camera.SetAim();
    const TPrimitive3DCamera view{camera.aim, camera.distance, camera.pitch,
                                  camera.yaw, camera.roll,     camera.angle};
    EXPECT_TRUE(camera.IsSame(view));
    TPrimitive3DCamera rolled = view;
    rolled.roll = 0.5;
    EXPECT_FALSE(camera.IsSame(rolled));
    TPrimitive3DCamera broken = view;
    // NaN fails every ordered comparison, so a check written as "difference above a tolerance"
    // would wrongly call these views the same.
    broken.angle = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(camera.IsSame(broken));

    CCamera3D other;
    other.Set(rolled);
    EXPECT_EQ(other.roll, 0.5);
    ExpectNear(other.pos, camera.pos.x, camera.pos.y, camera.pos.z);
    CCamera3D copy;
    copy.Copy(camera);
    EXPECT_TRUE(copy.IsSame(view));
}
