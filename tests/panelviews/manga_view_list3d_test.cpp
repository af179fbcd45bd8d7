#include "core/base/key_state.h"
#include "core/panelviews/manga_view_list3d.h"
#include "engine/test_fonts.h"
#include "panelviews/object3d_rows_fake.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiln::manga_view_list3d_test {
namespace {

using test::FakeObject3DRows;

constexpr TBpp32 kGrey = Bpp32(0xFF808080);
constexpr TBpp32 kWhite = Bpp32(0xFFFFFFFF);
constexpr TBpp32 kBlack = Bpp32(0xFF000000);
// The list area's place in the editor's client area.
constexpr int kLeft = 10, kTop = 30;
constexpr int kWidth = 200, kHeight = 300;

TEST(Object3DRowText, DescriptionsNameKindAndSizes) {
    struct Case {
        int kind;
        double a, b, c;
        int vertices;
        bool defaultCamera;
        const wchar_t* description;
    };
    const Case cases[] = {
        {Object3DRowCamera, 45, 0, 0, 0, false, L"Camera [45 deg]"},
        {Object3DRowCamera, 37.5, 0, 0, 0, true, L"*Camera [37.5 deg]"},
        {Object3DRowBox, 10, 20, 30, 0, false, L"Box [10 x 20 x 30 cm]"},
        {Object3DRowPlane, 50, 40, 0, 0, false, L"Plane [50 x 40 cm]"},
        {Object3DRowRoof, 1.5, 2.25, 10.0 / 3, 0, false, L"Roof [1.5 x 2.25 x 3.33 cm]"},
        {Object3DRowStairway, 100, 250, 30, 0, false, L"Stairway [100 x 250 x 30 cm]"},
        {Object3DRowMesh, 0, 0, 0, 8, false, L"Obj [8 vertices]"},
        {Object3DRowBox, 10, 20, 30, 0, true, L"Box [10 x 20 x 30 cm]"}, // only a camera is a default one
        {6, 1, 2, 3, 4, false, L""},
    };
    for (const Case& c : cases) {
        TObject3DRow row;
        row.kind = c.kind;
        row.sizes[0] = c.a, row.sizes[1] = c.b, row.sizes[2] = c.c;
        row.meshVertices = c.vertices;
        row.defaultCamera = c.defaultCamera;
        row.name = L"Main";
        EXPECT_EQ(Object3DDescription(row), c.description);
        EXPECT_EQ(Object3DNameText(row),
                  std::wstring(c.defaultCamera && c.kind == Object3DRowCamera ? L"*" : L"") + L"Main");
    }
}

class List3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseTestFonts();
        KeyEventClear();
        objects.Add(Object3DRowCamera, L"Camera 1"); // index 0, bottom row
        objects.Add(Object3DRowBox, L"Box 1");
        objects.Add(Object3DRowPlane, L"Plane 1");
        objects.Add(Object3DRowBox, L"Box 2", false); // index 3, top row
        objects.rows[0].sizes[0] = 45;
        objects.SelectOnly(3);
        view.Initialize(&bar, kTop);
        view.SetLeft(kLeft);
        view.SetObjects(&objects);
        view.OnResize(kWidth, kHeight);
    }
    void TearDown() override { KeyEventClear(); }

    // The host's point over object i's row at list x.
    int HostY(int i, int offset = 20) const {
        return kTop + (objects.Count() - 1 - i) * 40 + offset - bar.position;
    }
    void Click(int listX, int i, TButtonType button = ButtonLeft) {
        view.OnMouseMove(kLeft + listX, HostY(i));
        view.OnMouseDown(kLeft + listX, HostY(i), button);
        view.OnMouseUp(kLeft + listX, HostY(i), button);
    }
    // Presses object i's body and releases dy pixels lower.
    void Drag(int i, int dy) {
        view.OnMouseMove(kLeft + 60, HostY(i));
        view.OnMouseDown(kLeft + 60, HostY(i), ButtonLeft);
        view.OnMouseMove(kLeft + 60, HostY(i) + dy);
        view.OnMouseUp(kLeft + 60, HostY(i) + dy, ButtonLeft);
    }
    // The drawn surface's pixel at list (x, y).
    TBpp32 At(int x, int y) {
        view.UpdateView(&window);
        return view.Surface().PixelGet(x, y);
    }

    FakeObject3DRows objects;
    test::FakeScrollBar bar;
    test::FakeWindow window;
    CMangaViewList3D view;
};

TEST_F(List3DTest, RowsAreDrawnNewestFirstAtTheListAreasPlace) {
    view.UpdateView(&window);
    const CImage32& s = view.Surface();
    ASSERT_EQ(window.areas.size(), 1u);
    EXPECT_EQ(window.last.clientX, kLeft);
    EXPECT_EQ(window.last.clientY, kTop);
    // Row frames, the visibility box, and grey below the last row.
    for (int y : {0, 39, 40, 79, 159}) EXPECT_EQ(s.PixelGet(100, y), kBlack) << y;
    EXPECT_EQ(s.PixelGet(kWidth - 1, 20), kBlack);
    EXPECT_EQ(s.PixelGet(19, 60).r, 127) << "the visibility box at half strength";
    EXPECT_EQ(s.PixelGet(100, 160), kGrey);
    EXPECT_EQ(s.PixelGet(100, kHeight - 1), kGrey);
    // The top row is the active, hidden Box 2: tinted body, no mark; its swatch at the right.
    const TBpp32 tint = s.PixelGet(24, 2);
    EXPECT_NEAR(tint.r, 0xBF, 1);
    EXPECT_NEAR(tint.g, 0xE1, 1);
    EXPECT_NEAR(tint.b, 0xFB, 1);
    EXPECT_EQ(s.PixelGet(10, 16), kWhite);
    EXPECT_EQ(s.PixelGet(kWidth - 16, 24), kGrey);
    EXPECT_EQ(s.PixelGet(kWidth - 11, 30), Bpp32(0xFF20A040));
    // The visible plane below it has a dark mark; the camera's is faint and has no swatch.
    const int plane = s.PixelGet(10, 56).r, camera = s.PixelGet(10, 136).r;
    EXPECT_LT(plane, 200);
    EXPECT_GT(camera, 230);
    EXPECT_LT(camera, 250);
    EXPECT_EQ(s.PixelGet(kWidth - 11, 150), kWhite);
    // Each row has its texts in the body.
    for (int r = 0; r < 4; ++r) {
        int dark = 0;
        for (int y = 40 * r + 5; y < 40 * r + 36; ++y)
            for (int x = 28; x < 120; ++x) dark += s.PixelGet(x, y).r < 128 ? 1 : 0;
        EXPECT_GT(dark, 40) << "row " << r;
    }
}

TEST_F(List3DTest, AnEmptyOrMissingListDrawsGreyAndIgnoresPresses) {
    objects.rows.clear();
    objects.selected.clear();
    for (CObject3DRows* bound :
         {static_cast<CObject3DRows*>(&objects), static_cast<CObject3DRows*>(nullptr)}) {
        view.SetObjects(bound);
        view.OnResize(kWidth, kHeight);
        view.OnMouseMove(kLeft + 60, kTop + 20);
        EXPECT_EQ(view.OnMouseDown(kLeft + 60, kTop + 20, ButtonLeft), 0);
        EXPECT_EQ(view.OnMouseUp(kLeft + 60, kTop + 20, ButtonLeft), 0);
        EXPECT_EQ(view.CurrentPos(), -1);
        EXPECT_EQ(view.OnDoubleClick(), -1);
        view.UpdateView(&window);
        for (int y = 0; y < kHeight; y += 7)
            for (int x = 0; x < kWidth; x += 7) ASSERT_EQ(view.Surface().PixelGet(x, y), kGrey);
    }
}

TEST_F(List3DTest, ClicksInTheVisibilityColumnToggleButNeverACamera) {
    Click(5, 2);
    EXPECT_EQ(objects.Visibility(), (std::vector<bool>{true, true, false, false}));
    Click(5, 0);
    EXPECT_EQ(objects.Visibility(), (std::vector<bool>{true, true, false, false})) << "a camera stays";
    Click(5, 2, ButtonRight);
    EXPECT_EQ(objects.Visibility(), (std::vector<bool>{true, true, false, false}))
        << "a right press does nothing";
    KeyEventDown(MK_Ctrl);
    Click(5, 0);
    EXPECT_EQ(objects.Visibility(), (std::vector<bool>{true, false, true, true}))
        << "every other but the camera";
    Click(5, 1);
    EXPECT_EQ(objects.Visibility(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(objects.active, 3) << "the visibility column selects nothing";
    EXPECT_EQ(objects.camera, -1);
}

TEST_F(List3DTest, TheVisibilityPreviewTintsTheRowsAClickWouldChange) {
    view.OnMouseMove(kLeft + 5, HostY(2));
    EXPECT_EQ(At(3, 45).Word(), 0xFFFFF3F3) << "the row under the pointer";
    EXPECT_EQ(At(3, 5), kWhite);
    KeyEventDown(MK_Ctrl);
    EXPECT_EQ(At(3, 45), kWhite);
    EXPECT_EQ(At(3, 5).Word(), 0xFFFFF3F3) << "with Ctrl every other row";
}

TEST_F(List3DTest, APressOnARowBodySelectsItAndACameraBecomesTheView) {
    Click(60, 1);
    EXPECT_EQ(objects.active, 1);
    EXPECT_EQ(objects.selected, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(objects.camera, -1);
    Click(60, 0);
    EXPECT_EQ(objects.active, 0);
    EXPECT_EQ(objects.camera, 0);
    Click(60, 1, ButtonRight);
    EXPECT_EQ(objects.active, 0) << "a right press does nothing";
    EXPECT_EQ(objects.Visibility(), (std::vector<bool>{true, true, true, false}));
    // Below the last row nothing is hit.
    view.OnMouseMove(kLeft + 60, kTop + 200);
    view.OnMouseDown(kLeft + 60, kTop + 200, ButtonLeft);
    view.OnMouseUp(kLeft + 60, kTop + 200, ButtonLeft);
    EXPECT_EQ(objects.active, 0);
}

TEST_F(List3DTest, ADragReordersOnlyPastHalfARowAndKeepsTheObjectActive) {
    struct Case {
        int from, dy;
        std::vector<std::wstring> order; // oldest first
    };
    const Case cases[] = {
        {3, 19, {L"Camera 1", L"Box 1", L"Plane 1", L"Box 2"}},  // under 20 pixels
        {3, 15, {L"Camera 1", L"Box 1", L"Plane 1", L"Box 2"}},  // onto its own row
        {3, 45, {L"Camera 1", L"Box 1", L"Box 2", L"Plane 1"}},  // one row down
        {3, 100, {L"Camera 1", L"Box 2", L"Box 1", L"Plane 1"}}, // two rows down
        {1, -45, {L"Camera 1", L"Plane 1", L"Box 1", L"Box 2"}}, // one row up
        {1, -40, {L"Camera 1", L"Box 1", L"Plane 1", L"Box 2"}}, // on the next row's middle
        {2, 200, {L"Camera 1", L"Box 1", L"Plane 1", L"Box 2"}}, // below the last row
    };
    for (const Case& c : cases) {
        objects = FakeObject3DRows();
        SetUp();
        const std::wstring dragged = objects.rows[size_t(c.from)].name;
        Drag(c.from, c.dy);
        std::vector<std::wstring> order;
        for (const TObject3DRow& row : objects.rows) order.push_back(row.name);
        EXPECT_EQ(order, c.order) << c.from << " by " << c.dy;
        // The dragged object is the active and selected one, where it now stands.
        EXPECT_EQ(objects.rows[size_t(objects.active)].name, dragged);
        EXPECT_TRUE(objects.selected[size_t(objects.active)]);
        EXPECT_EQ(view.DragIndex(), -1);
        EXPECT_FALSE(view.Pressed());
    }
}

TEST_F(List3DTest, WhileDraggingTheRowFollowsThePointerAndTheRowsMakeRoom) {
    view.OnMouseMove(kLeft + 60, HostY(3));
    view.OnMouseDown(kLeft + 60, HostY(3), ButtonLeft);
    view.OnMouseMove(kLeft + 60, HostY(3) + 45);
    EXPECT_EQ(view.DragPos(), 2);
    view.UpdateView(&window);
    const CImage32& s = view.Surface();
    // Moving toward the older end, the grabbed row and the plane's move up by 10: the grabbed row
    // faint in place, its bottom frame over the grey at 29, the plane's from 30 to 69, and a gap
    // of grey above the next row.
    EXPECT_NEAR(s.PixelGet(30, 29).r, 0x60, 2);
    EXPECT_EQ(s.PixelGet(30, 30), kBlack);
    EXPECT_EQ(s.PixelGet(30, 69), kBlack);
    EXPECT_EQ(s.PixelGet(30, 75), kGrey);
    EXPECT_EQ(s.PixelGet(30, 80), kBlack);
    // A copy follows the pointer 50 pixels to the right and 20 above it.
    EXPECT_EQ(s.PixelGet(50 + 19, 60), Bpp32(0xFF7F7F7F)) << "its visibility box";
    EXPECT_EQ(s.PixelGet(50, 45), kBlack);
}

TEST_F(List3DTest, ADoubleClickOpensABodyButTogglesTheVisibilityColumnTwice) {
    // In the visibility column: the first click, the double click, and the press after it.
    view.OnMouseMove(kLeft + 5, HostY(2));
    view.OnMouseDown(kLeft + 5, HostY(2), ButtonLeft);
    view.OnMouseUp(kLeft + 5, HostY(2), ButtonLeft);
    EXPECT_FALSE(objects.rows[2].visible);
    EXPECT_EQ(view.OnDoubleClick(), -1);
    view.OnMouseDown(kLeft + 5, HostY(2), ButtonLeft);
    view.OnMouseUp(kLeft + 5, HostY(2), ButtonLeft);
    EXPECT_TRUE(objects.rows[2].visible) << "toggled twice in all";

    // On a body: the object, and the press after it changes nothing.
    Click(60, 1);
    EXPECT_EQ(view.OnDoubleClick(), 1);
    view.OnMouseMove(kLeft + 60, HostY(2));
    view.OnMouseDown(kLeft + 60, HostY(2), ButtonLeft);
    view.OnMouseUp(kLeft + 60, HostY(2), ButtonLeft);
    EXPECT_EQ(objects.active, 1);
    Click(60, 2);
    EXPECT_EQ(objects.active, 2) << "only one press is swallowed";
}

TEST_F(List3DTest, ALongListScrollsByWholeRows) {
    for (int i = 0; i < 10; ++i) objects.Add(Object3DRowBox, L"More " + std::to_wstring(i));
    view.OnResize(kWidth, 100);
    EXPECT_TRUE(bar.enabled);
    EXPECT_EQ(bar.maximum, 14 * 40);
    EXPECT_EQ(bar.page, 101);
    EXPECT_EQ(bar.largeChange, 40);
    bar.position = 80;
    view.OnMouseMove(kLeft + 60, kTop + 5);
    EXPECT_EQ(view.CurrentPos(), 11) << "the third row from the top";
    view.OnMouseMove(kLeft + 60, kTop + 100);
    EXPECT_EQ(view.CurrentPos(), -1) << "below the surface, however scrolled";
    bar.position = 10000;
    view.OnResize(kWidth, 100);
    EXPECT_EQ(bar.position, 14 * 40 - 101) << "pulled back to the last full page";
}

} // namespace
} // namespace kiln::manga_view_list3d_test
