#include "core/base/key_state.h"
#include "core/scene3d/scene3d_view.h"
#include "core/scene3d/scene_primitives.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kiln::scene3d_view_test {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr unsigned short kSpace = 0x20, kCtrl = 0x11, kAlt = 0x12;
constexpr unsigned short kUp = 0x26, kDown = 0x28, kLeft = 0x25, kRight = 0x27;
constexpr int kW = 800, kH = 600;

double DegOf(double rad) {
    return rad * 180.0 / kPi;
}

// The editor's new scene: the stage with a 100 cm box on it, the box active, the camera at
// its default view (600 away, looking down at the origin).
class Scene3DViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        KeyEventClear();
        scene.Initialize(&list);
        stage = list.Add();
        stage->SetPlaneXZ(364, 273, 1, 1);
        stage->stage = true;
        box = SceneAddBox(list, CObject3D::ColorDefault());
        view.OnResize(nullptr, kW, kH);
    }
    void TearDown() override { KeyEventClear(); }

    // A drag from (x, y) by (dx, dy) with the button, the keys held throughout.
    int Drag(int x, int y, int dx, int dy, TButtonType button = ButtonLeft) {
        view.OnMouseDown(&window, x, y, button);
        const int r = view.OnMouseMove(&window, x + dx, y + dy);
        view.OnMouseUp();
        return r;
    }
    int ActiveIndex() const { return list.active(); }

    CObjects3DList list;
    CScene3D scene;
    CObject3D* stage = nullptr;
    CObject3D* box = nullptr;
    CScene3DView view{&scene};
    test::FakeWindow window;
};

TEST_F(Scene3DViewTest, WheelAndKeysStepTheDistanceByTheTable) {
    const struct {
        double distance, step;
    } cases[] = {{5, 1},    {-5, 1},   {10, 2},   {29, 2},    {99, 5},    {399, 10},
                 {599, 15}, {600, 20}, {799, 20}, {1999, 40}, {2000, 100}};
    for (const auto& c : cases) {
        scene.distance = c.distance;
        view.OnWheelDown(&window);
        EXPECT_DOUBLE_EQ(scene.distance, c.distance - c.step) << c.distance;
        scene.distance = c.distance;
        view.OnWheelUp(&window);
        EXPECT_DOUBLE_EQ(scene.distance, c.distance + c.step) << c.distance;
        scene.distance = c.distance;
        view.OnKeyDown(&window, 0x21); // PageUp comes nearer
        EXPECT_DOUBLE_EQ(scene.distance, c.distance - c.step) << c.distance;
        scene.distance = c.distance;
        view.OnKeyDown(&window, 0xBD); // minus goes away
        EXPECT_DOUBLE_EQ(scene.distance, c.distance + c.step) << c.distance;
    }
    EXPECT_TRUE(view.edited); // the wheel marks the edit, keys do not
    view.edited = false;
    view.OnKeyDown(&window, 0x6B);
    EXPECT_FALSE(view.edited);
    // Zooming through the aim point is allowed: the eye ends up beyond it.
    scene.distance = 0.5;
    view.OnWheelDown(&window);
    EXPECT_DOUBLE_EQ(scene.distance, -0.5);
}

TEST_F(Scene3DViewTest, TheXTrackTurnsAboutTheVerticalAndClampsToHalfATurn) {
    view.mode = ViewModeRotate;
    const NRECT t = view.RotateTrackX();
    ASSERT_EQ(t, NRECT(kW - 210, 10, 180, 20));
    const int middle = t.x + 90;
    EXPECT_EQ(view.OnMouseDown(&window, middle + 45, 20, ButtonLeft), ViewAngleSet);
    EXPECT_DOUBLE_EQ(box->ry, -kPi / 2);
    EXPECT_TRUE(view.edited);
    // The grab lasts the drag, so the pointer may leave the track; past its ends the angle stays.
    EXPECT_EQ(view.OnMouseMove(&window, t.x + 400, 200), ViewAngleSet);
    EXPECT_DOUBLE_EQ(box->ry, -kPi);
    view.OnMouseMove(&window, t.x - 400, 200);
    EXPECT_DOUBLE_EQ(box->ry, kPi);
    view.OnMouseUp();
    EXPECT_EQ(view.OnMouseMove(&window, middle, 20), ViewNothing); // released: no grab
    EXPECT_DOUBLE_EQ(box->ry, kPi);

    // The other two tracks: the Y track's middle row is 120, the Z track's middle column 100.
    view.OnMouseDown(&window, kW - 20, 120 + 30, ButtonLeft);
    EXPECT_DOUBLE_EQ(box->rx, kPi / 3);
    view.OnMouseUp();
    view.OnMouseDown(&window, 100 - 90, kH - 20, ButtonLeft);
    EXPECT_DOUBLE_EQ(box->rz, -kPi);
    view.OnMouseUp();
}

TEST_F(Scene3DViewTest, ARightPressZeroesATrackForAnyObjectButALeftDragRespectsWhatCanTurn) {
    view.mode = ViewModeRotate;
    box->billboard = true;
    box->ry = box->rx = box->rz = 1.0;
    const NRECT tx = view.RotateTrackX(), ty = view.RotateTrackY(), tz = view.RotateTrackZ();
    EXPECT_EQ(view.OnMouseDown(&window, tx.x + 5, tx.y + 5, ButtonLeft), ViewRefused);
    EXPECT_DOUBLE_EQ(box->ry, 1.0);
    view.OnMouseUp();
    EXPECT_EQ(view.OnMouseDown(&window, ty.x + 5, ty.y + 5, ButtonLeft), ViewAngleSet); // rx still turns
    view.OnMouseUp();
    for (const NRECT& t : {tx, ty, tz}) {
        view.OnMouseDown(&window, t.x + 3, t.y + 3, ButtonRight);
        view.OnMouseUp();
    }
    EXPECT_EQ(box->ry, 0.0);
    EXPECT_EQ(box->rx, 0.0);
    EXPECT_EQ(box->rz, 0.0);

    list.SelectOnly(0); // the stage: no track turns it
    stage->rz = 0.5;
    EXPECT_EQ(view.OnMouseDown(&window, tz.x + 5, tz.y + 5, ButtonLeft), ViewRefused);
    view.OnMouseUp();
    EXPECT_EQ(stage->rz, 0.5);
    view.OnMouseDown(&window, tz.x + 5, tz.y + 5, ButtonRight);
    view.OnMouseUp();
    EXPECT_EQ(stage->rz, 0.0);

    view.mode = ViewModeSelect; // tracks exist only in rotate mode
    list.SelectOnly(1);
    box->ry = 1.0;
    view.OnMouseDown(&window, tx.x + 5, tx.y + 5, ButtonRight);
    view.OnMouseUp();
    EXPECT_EQ(box->ry, 1.0);
}

TEST_F(Scene3DViewTest, ArrowKeysTurnToTheNextMultipleOf15Degrees) {
    const struct {
        double from;
        unsigned short key;
        double rx, ry;
    } cases[] = {
        {20, kUp, 30, 0},     {20, kDown, 15, 0},     {30, kUp, 45, 0}, {30, kDown, 15, 0},
        {-20, kUp, -15, 0},   {-20, kDown, -30, 0},   {0, kUp, 15, 0},  {20, kRight, 20, 15},
        {20, kLeft, 20, -15}, {22.7, kRight, 22, 15}, // the other angle keeps its whole degrees
    };
    view.mode = ViewModeRotate;
    for (const auto& c : cases) {
        box->rx = c.from * kPi / 180.0;
        box->ry = 0.0;
        view.OnKeyDown(&window, c.key);
        EXPECT_NEAR(DegOf(box->rx), c.rx, 1e-9) << c.from << " key " << c.key;
        EXPECT_NEAR(DegOf(box->ry), c.ry, 1e-9) << c.from << " key " << c.key;
    }
    // Repeated presses keep stepping even though the degrees come back a hair off the multiple.
    box->rx = 0.0;
    for (int i = 1; i <= 12; ++i) {
        view.OnKeyDown(&window, kUp);
        EXPECT_NEAR(DegOf(box->rx), 15.0 * i, 1e-9);
    }
    EXPECT_FALSE(view.edited);
}

TEST_F(Scene3DViewTest, ArrowKeysLeaveWhatCannotTurn) {
    box->rx = 0.3;
    box->ry = 0.4;
    view.OnKeyDown(&window, kUp); // select mode
    view.mode = ViewModeRotate;
    box->billboard = true;
    view.OnKeyDown(&window, kLeft);
    EXPECT_EQ(box->rx, 0.3);
    EXPECT_EQ(box->ry, 0.4);
    list.SelectOnly(0);
    stage->rx = 0.2;
    view.OnKeyDown(&window, kUp);
    EXPECT_EQ(stage->rx, 0.2);
}

TEST_F(Scene3DViewTest, APressPicksTheObjectUnderItOrTheStageButNotWithCameraKeysHeld) {
    view.OnMouseDown(&window, 2, 2, ButtonLeft); // the sky: nothing there
    view.OnMouseUp();
    EXPECT_EQ(ActiveIndex(), 0);
    view.OnMouseDown(&window, kW / 2, kH / 2, ButtonLeft); // the box stands at the aim point
    view.OnMouseUp();
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_FALSE(list.selected(0));
    EXPECT_TRUE(list.selected(1));
    for (unsigned short key : {kAlt, kCtrl, kSpace}) {
        KeyEventDown(key);
        view.OnMouseDown(&window, 2, 2, ButtonLeft);
        view.OnMouseUp();
        EXPECT_EQ(ActiveIndex(), 1) << key;
        KeyEventUp(key);
    }
    view.mode = ViewModeMove; // only the select tool picks
    view.OnMouseDown(&window, 2, 2, ButtonLeft);
    view.OnMouseUp();
    EXPECT_EQ(ActiveIndex(), 1);
}

TEST_F(Scene3DViewTest, CameraDragsOrbitPanAndZoom) {
    KeyEventDown(kSpace);
    const double yaw = scene.yaw, pitch = scene.pitch;
    EXPECT_EQ(Drag(100, 100, 100, 0), ViewNothing);
    EXPECT_DOUBLE_EQ(scene.yaw, yaw - 1.0);
    EXPECT_DOUBLE_EQ(scene.pitch, pitch);
    EXPECT_TRUE(view.edited);
    Drag(100, 100, 0, 20);
    EXPECT_DOUBLE_EQ(scene.pitch, pitch - 0.2);

    // A middle-button drag moves nothing but still counts as an edit.
    scene.yaw = scene.pitch = 0.0;
    view.edited = false;
    Drag(100, 100, 30, 30, ButtonMiddle);
    EXPECT_EQ(scene.yaw, 0.0);
    EXPECT_EQ(scene.pitch, 0.0);
    EXPECT_TRUE(view.edited);

    // Panning at 600 moves the aim 2 units per pixel, against the pointer sideways.
    scene.aim.Set(0, 0, 0);
    Drag(100, 100, 10, 5, ButtonRight);
    EXPECT_DOUBLE_EQ(scene.aim.x, -20.0);
    EXPECT_DOUBLE_EQ(scene.aim.y, 10.0);
    EXPECT_NEAR(scene.aim.z, 0.0, 1e-12);

    KeyEventDown(kCtrl);
    scene.distance = 600;
    Drag(100, 100, 50, 0);
    EXPECT_EQ(scene.distance, 600); // sideways only: no zoom
    Drag(100, 100, 0, 1);
    EXPECT_EQ(scene.distance, 590); // down by any amount: half a wheel step nearer
    Drag(100, 100, 0, 300);
    EXPECT_EQ(scene.distance, 582.5); // below 600 the step is 15
    Drag(100, 100, 0, -3);
    EXPECT_EQ(scene.distance, 590);
}

TEST_F(Scene3DViewTest, TheMoveToolMovesTheActiveObjectButNeverTheStageOrACamera) {
    view.mode = ViewModeMove;
    box->pos.Set(0, 0, 0);
    EXPECT_EQ(Drag(100, 100, 10, 0), ViewObjectMoved);
    EXPECT_NEAR(box->pos.x, 10.0, 1e-12);
    EXPECT_NEAR(box->pos.z, 0.0, 1e-12);
    EXPECT_EQ(Drag(100, 100, 0, -10, ButtonRight), ViewObjectMoved);
    EXPECT_NEAR(box->pos.y, 10.0, 1e-12);
    // Turned a quarter about the vertical, a rightward drag moves along z; far away, 5 per pixel.
    scene.yaw = kPi / 2;
    scene.distance = 3000;
    Drag(100, 100, 2, 0);
    EXPECT_NEAR(box->pos.x, 10.0, 1e-9);
    EXPECT_NEAR(box->pos.z, 10.0, 1e-9);

    list.SelectOnly(0);
    EXPECT_EQ(Drag(100, 100, 10, 0), ViewRefused);
    EXPECT_EQ(stage->pos.x, 0.0);

    CObject3D* camera = list.Add();
    camera->SetCamera(scene);
    view.edited = false;
    EXPECT_EQ(Drag(100, 100, 10, 0), ViewNothing);
    EXPECT_FALSE(view.edited);
}

TEST_F(Scene3DViewTest, TheSceneIsFittedCentredAndFramedOverTheChecker) {
    // A 640 x 480 box in a 1000 x 700 editor: a 804 x 681 area beside the 196-pixel side panel.
    view.OnResize(&window, 804, 681);
    ASSERT_EQ(view.sceneImage.width, 804);
    ASSERT_EQ(view.sceneImage.height, 603);
    ASSERT_EQ(view.picture.width, 804);
    ASSERT_EQ(view.picture.height, 681);
    ASSERT_FALSE(window.areas.empty());
    EXPECT_EQ(window.areas.back(), NRECT(0, 0, 804, 681));
    const CImage32& p = view.picture;
    // Checker above and below, 8-pixel cells.
    EXPECT_EQ(p.PixelGet(0, 0).Word(), 0xffd0d0d0u);
    EXPECT_EQ(p.PixelGet(8, 0).Word(), 0xffe8e8e8u);
    EXPECT_EQ(p.PixelGet(7, 7).Word(), 0xffd0d0d0u);
    EXPECT_EQ(p.PixelGet(0, 38).Word() == 0xffd0d0d0u || p.PixelGet(0, 38).Word() == 0xffe8e8e8u, true);
    // The half-black frame on white at the top and bottom rows of the scene area.
    EXPECT_EQ(p.PixelGet(400, 39).Word(), 0xff7f7f7fu);
    EXPECT_EQ(p.PixelGet(400, 39 + 602).Word(), 0xff7f7f7fu);
    EXPECT_NE(p.PixelGet(400, 39 + 603).Word(), 0xff7f7f7fu);

    // Inside the frame the picture is the scene's own rendering, shadows laid over at 16.
    CImage32 lines(804, 603), shadow(804, 603);
    lines.Fill(Bpp32(0xffffffff));
    shadow.Fill(Bpp32(0xffff0000));
    scene.Rasterlize(&lines, &shadow, NRECT(0, 0, 804, 603));
    int shaded = 0;
    for (int y = 1; y < 602; ++y) {
        for (int x = 1; x < 803; ++x) {
            const uint32_t s = shadow.PixelGet(x, y).Word(), got = p.PixelGet(x, y + 39).Word();
            if (s == 0xffff0000u) {
                ASSERT_EQ(got, lines.PixelGet(x, y).Word()) << x << "," << y;
            } else {
                ++shaded;
                ASSERT_NE(got, lines.PixelGet(x, y).Word()) << x << "," << y;
            }
        }
    }
    EXPECT_GT(shaded, 100); // the box throws a shadow onto the stage
}

TEST_F(Scene3DViewTest, RotateModeDrawsTheTracksWithTheAngleIndicators) {
    view.mode = ViewModeRotate;
    box->ry = -kPi / 2; // -90 degrees: 45 pixels right of the X track's middle
    view.UpdateView(&window);
    const CImage32& p = view.picture;
    const NRECT tx = view.RotateTrackX(), tz = view.RotateTrackZ();
    EXPECT_EQ(p.PixelGet(tx.x + 90 + 45, tx.y + 10).Word(), 0xffff0000u);
    EXPECT_EQ(p.PixelGet(tx.x + 90, tx.y + 10).Word(), 0xffffffffu);
    EXPECT_EQ(p.PixelGet(tx.x, tx.y + 10).Word(), 0xff000000u); // the frame
    EXPECT_EQ(p.PixelGet(tz.x + 90, tz.y + 10).Word(), 0xffff0000u);
    EXPECT_EQ(p.PixelGet(tz.x + 90, tz.y + 5).Word(), 0xffff0000u); // the indicator crosses the long tick
    EXPECT_EQ(p.PixelGet(tz.x + 45, tz.y + 2).Word(), 0xff7f7f7fu); // a short tick, half black
    EXPECT_EQ(p.PixelGet(tz.x + 45, tz.y + 5).Word(), 0xffffffffu);

    box->billboard = true; // its turn about the vertical is greyed and shows no indicator
    view.UpdateView(&window);
    EXPECT_EQ(p.PixelGet(tx.x + 90 + 45, tx.y + 10).Word(), 0xffbfbfbfu);

    list.SelectOnly(0); // the stage: no tracks
    view.UpdateView(&window);
    EXPECT_NE(p.PixelGet(tx.x, tx.y + 10).Word(), 0xff000000u);
}

TEST_F(Scene3DViewTest, WithoutAnActiveObjectNothingIsDrawnOrMoved) {
    list.set_active(5);
    window.areas.clear();
    view.UpdateView(&window);
    EXPECT_TRUE(window.areas.empty());
    KeyEventDown(kSpace);
    EXPECT_EQ(Drag(10, 10, 50, 50), ViewNothing);
    EXPECT_FALSE(view.edited);
    view.OnKeyDown(&window, 0x21);
    EXPECT_EQ(scene.distance, 600);
    view.OnWheelDown(&window); // the wheel still zooms
    EXPECT_EQ(scene.distance, 580);
}

TEST_F(Scene3DViewTest, TheBackdropShowsUnderTheLinesAndANarrowWindowLetterboxes) {
    view.OnResize(&window, 400, 600);
    ASSERT_EQ(view.sceneImage.width, 400);
    ASSERT_EQ(view.sceneImage.height, 300);
    CImage32 page(400, 300);
    page.Fill(Bpp32(0xff2040c0));
    view.backdrop = &page;
    view.UpdateView(&window);
    // The top-left of the scene area, sky above the horizon: the page shows through.
    EXPECT_EQ(view.picture.PixelGet(3, 150 + 3).Word(), 0xff2040c0u);
    view.backdrop = nullptr;
    view.UpdateView(&window);
    EXPECT_EQ(view.picture.PixelGet(3, 150 + 3).Word(), 0xffffffffu);
}

} // namespace
} // namespace kiln::scene3d_view_test
