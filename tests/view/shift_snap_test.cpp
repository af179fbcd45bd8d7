#include "core/view/shift_snap.h"

#include "core/base/key_state.h"
#include "core/view/manga_view.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kiln {
namespace {

class ShiftSnapTest : public ::testing::Test {
protected:
    void SetUp() override { KeyEventClear(); }
    void TearDown() override { KeyEventClear(); }
    test::ViewFixture f{400, 300, 400, 300};
};

TEST_F(ShiftSnapTest, PointsGoToTheNearerAxisThroughTheAnchor) {
    const struct {
        int x, y, snappedX, snappedY;
    } cases[] = {{10, 3, 10, 0}, {3, 10, 0, 10}, {5, 5, 0, 5}, {-8, 2, -8, 0}, {2, -9, 0, -9}};
    for (const auto& c : cases) {
        int x = c.x, y = c.y;
        NoShiftSnap(0, 0, x, y);
        EXPECT_EQ(x, c.snappedX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.snappedY) << c.x << "," << c.y;
        x = c.x;
        y = c.y;
        ShiftSnap(&f.view, 0, 0, x, y); // Shift is up
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);

        KeyEventDown(MK_Shift);
        ShiftSnap(&f.view, 0, 0, x, y);
        EXPECT_EQ(x, c.snappedX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.snappedY) << c.x << "," << c.y;
        x = c.x;
        y = c.y;
        NoShiftSnap(0, 0, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        KeyEventUp(MK_Shift);
    }
}

TEST_F(ShiftSnapTest, OnATurnedViewTheScreenAxesDecide) {
    KeyEventDown(MK_Shift);
    // A quarter turn: the page's vertical runs along the screen's horizontal, so a point that is
    // far along page y from the anchor is far along the screen's x and keeps its page y.
    f.view.Info().SetRot(std::numbers::pi / 2);
    int x = 103, y = 150;
    ShiftSnap(&f.view, 100, 100, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 150);
    x = 160;
    y = 104;
    ShiftSnap(&f.view, 100, 100, x, y);
    EXPECT_EQ(x, 160);
    EXPECT_EQ(y, 100);

    // At 30 degrees the point lands on the screen-horizontal line through the anchor.
    f.view.Info().SetRot(std::numbers::pi / 6);
    x = 200;
    y = 120;
    ShiftSnap(&f.view, 100, 100, x, y);
    double ax, ay, px, py;
    f.view.ImageToClient(100, 100, &ax, &ay);
    f.view.ImageToClient(x, y, &px, &py);
    EXPECT_NEAR(py, ay, 1.5);
}

} // namespace
} // namespace kiln
