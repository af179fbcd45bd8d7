/*
 * Paints a list of gradient presets and a larger gradient preview, then checks both by their
 * pixels. GradViewTest binds the view to a preset vector and a scroll bar and redraws through
 * Draw, so a test can change either between draws. Rows are 30 pixels apart, and the scroll
 * position is added to the pointer's y before the row is found. GradPreviewTest calls
 * DrawGradPreview directly, with a control that holds colours, shape and wrap, and an optional
 * preset.
 */
#include "core/control/manga_control.h"
#include "core/panelviews/grad_preview.h"
#include "core/panelviews/manga_grad_view.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln::manga_grad_view_test {
namespace {

constexpr TBpp32 kGrey = Bpp32(0xFF808080);
constexpr TBpp32 kWhite = Bpp32(0xFFFFFFFF);
constexpr TBpp32 kCheckerGrey = Bpp32(0xFFD0D0D0);
constexpr TBpp32 kRowFrame = Bpp32(0xFF404040);
constexpr TBpp32 kSelection = Bpp32(0xFF3399FF);

CGradMapMaker32 ForeToBack(TGradationType type = GradLinear, TGradationWrap wrap = GradClamp) {
    CGradMapMaker32 maker;
    maker.Init(L"Fore to back", type, wrap);
    // The last argument is the anchor's place on the map, 0.0 at the start and 1.0 at the end. The
    // colours come from the control at drawing time, not from the maker.
    maker.AddAnchor(CGradMapMaker32::KindForeground, 1.0, CGradMapMaker32::InterpLinear, 0.0);
    maker.AddAnchor(CGradMapMaker32::KindBackground, 1.0, CGradMapMaker32::InterpLinear, 1.0);
    return maker;
}

CGradMapMaker32 Clear() {
    CGradMapMaker32 maker;
    maker.Init(L"Clear", GradLinear, GradClamp);
    maker.AddAnchor(Bpp32(0x00000000), CGradMapMaker32::InterpLinear, 0.0);
    maker.AddAnchor(Bpp32(0x00000000), CGradMapMaker32::InterpLinear, 1.0);
    return maker;
}

class GradViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        control.SetColor(Bpp32(0xFFFF0000));
        control.SetColorBG(Bpp32(0xFF0000FF));
        presets = {ForeToBack(), Clear(), ForeToBack(), ForeToBack()};
        view.Init(&presets, &bar);
        view.OnResize(260, 200);
    }
    const CImage32& Draw() {
        view.UpdateView(&window, control);
        return view.Surface();
    }

    CMangaControl control;
    std::vector<CGradMapMaker32> presets;
    test::FakeScrollBar bar;
    test::FakeWindow window;
    CMangaGradView view;
};

TEST_F(GradViewTest, RowsShowEachMapOverACheckerWithTheSelectedOneFramed) {
    const CImage32& s = Draw();
    EXPECT_EQ(window.last.clientX, 0);
    // Row 0 runs from the foreground to the background.
    EXPECT_GE(s.PixelGet(3, 15).r, 250);
    EXPECT_LE(s.PixelGet(3, 15).b, 5);
    EXPECT_LE(s.PixelGet(196, 15).r, 8);
    EXPECT_GE(s.PixelGet(196, 15).b, 247);
    // Row 1's clear map leaves the checker of four-pixel squares.
    for (int x = 2; x < 190; x += 8) {
        // Samples four pixels apart lie in neighbouring squares, so they must differ. The larger x
        // stays at 190 or below, clear of the frame on the right.
        const TBpp32 a = s.PixelGet(x, 45), b = s.PixelGet(x + 4, 45);
        EXPECT_TRUE(a == kWhite || a == kCheckerGrey) << x;
        EXPECT_TRUE(b == kWhite || b == kCheckerGrey) << x;
        EXPECT_NE(a, b) << x;
    }
    // Frames: the selected row twice in blue, the others once in dark grey.
    for (const auto& [x, y] :
         {std::pair{100, 0}, {100, 1}, {0, 15}, {1, 15}, {199, 15}, {198, 15}, {100, 29}, {100, 30}})
        EXPECT_EQ(s.PixelGet(x, y), kSelection) << x << ", " << y;
    // Neighbouring rows share a frame line: y 30 is blue because the selected row 0 wins over row
    // 1, while y 60 lies between two unselected rows and y 120 closes the last one.
    for (const auto& [x, y] : {std::pair{100, 60}, {0, 75}, {199, 75}, {100, 120}})
        EXPECT_EQ(s.PixelGet(x, y), kRowFrame) << x << ", " << y;
    // Grey right of the rows and below the last one.
    for (const auto& [x, y] : {std::pair{200, 15}, {259, 45}, {230, 100}, {100, 121}, {100, 199}})
        EXPECT_EQ(s.PixelGet(x, y), kGrey) << x << ", " << y;
}

TEST_F(GradViewTest, APressSelectsTheRowUnderItAndNothingPastTheLast) {
    bar.position = 0;
    struct Case {
        int y, scroll, selected;
    };
    // Each press starts from row 0.
    const Case cases[] = {{59, 0, 1},  {60, 0, 2},  {29, 30, 1}, {30, 30, 2},
                          {119, 0, 3}, {120, 0, 0}, {100, 30, 0}};
    for (const Case& c : cases) {
        // A press below the last row must leave the index alone, which shows as 0 here: 120 / 30
        // and (100 + 30) / 30 both give 4, one past the last row.
        view.SetIndex(0);
        bar.position = c.scroll;
        view.OnMouseDown(10, c.y);
        EXPECT_EQ(view.GetIndex(), c.selected) << c.y << " + " << c.scroll;
    }
    view.SetIndex(2);
    // 4 equals the number of presets, so it is the first index out of range; it is ignored, as -1
    // is.
    view.SetIndex(4);
    view.SetIndex(-1);
    EXPECT_EQ(view.GetIndex(), 2);
    EXPECT_EQ(view.Maker(), &presets[2]);
    EXPECT_EQ(view.Maker(4), nullptr);
    EXPECT_EQ(view.Maker(-1), nullptr);

    CMangaGradView unbound;
    EXPECT_EQ(unbound.Maker(), nullptr);
    unbound.OnResize(50, 50);
    unbound.UpdateView(&window, control);
    EXPECT_EQ(unbound.Surface().PixelGet(10, 10), kGrey);
}

TEST_F(GradViewTest, RowsScrolledOutMakeNoMap) {
    // The view was given the vector itself, so new contents take effect without another Init.
    presets.assign(15, ForeToBack());
    view.OnResize(200, 60);
    Draw();
    // The count adds up over draws, and visible rows make their maps again. A height of 60 at
    // position 45 covers list pixels 45 to 104 and touches three rows; position 30 fits two rows
    // exactly.
    EXPECT_EQ(view.MapsMade(), 2);
    bar.position = 45; // rows 1 to 3 show
    Draw();
    EXPECT_EQ(view.MapsMade(), 2 + 3);
    bar.position = 30;
    Draw();
    EXPECT_EQ(view.MapsMade(), 2 + 3 + 2);
}

class GradPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        control.SetColor(Bpp32(0xFF000000));
        control.SetColorBG(Bpp32(0xFFFFFFFF));
        control.gradColor = GradForeToBack;
        control.gradType = GradLinear;
        control.gradWrap = GradClamp;
    }
    CMangaControl control;
};

TEST_F(GradPreviewTest, ACircularClampIsHalfWayAtSeventyOnePercentOfTheRadius) {
    control.gradType = GradCircle;
    CImage32 picture(200, 200);
    DrawGradPreview(&picture, control, nullptr);
    // From (40, 40) to (120, 160): a radius of 144.2.
    EXPECT_EQ(picture.PixelGet(40, 40).r, 0);
    // 102 / 144.2 is 0.707, whose square is 0.5, hence level 127; 72 / 144.2 squares to 0.25,
    // hence 63. A distance of 145 is past the radius and clamps to the background's white.
    EXPECT_NEAR(picture.PixelGet(40 + 102, 40).r, 127, 2);
    EXPECT_NEAR(picture.PixelGet(40 + 72, 40).r, 63, 2) << "the level grows with the square";
    EXPECT_EQ(picture.PixelGet(40, 40 + 145), kWhite);
}

TEST_F(GradPreviewTest, LinearPreviewsShowTheirWrapBeyondTheEnd) {
    CImage32 picture(100, 20);
    DrawGradPreview(&picture, control, nullptr);
    EXPECT_LE(picture.PixelGet(1, 10).r, 3) << "clamp runs across the whole picture";
    EXPECT_GE(picture.PixelGet(98, 10).r, 250);
    // Here the gradient runs from x 20 to x 80. Pixel 81 lies 1/60 past the end, so repeat starts
    // over near black, where mirror turns back near white.
    control.gradWrap = GradRepeat;
    DrawGradPreview(&picture, control, nullptr);
    EXPECT_GE(picture.PixelGet(19, 10).r, 240) << "the end's white before the start";
    EXPECT_LE(picture.PixelGet(21, 10).r, 10);
    EXPECT_GE(picture.PixelGet(79, 10).r, 250);
    EXPECT_LE(picture.PixelGet(81, 10).r, 15) << "repeated past the end";
    control.gradWrap = GradMirror;
    DrawGradPreview(&picture, control, nullptr);
    EXPECT_GE(picture.PixelGet(81, 10).r, 240) << "mirrored past the end";
}

TEST_F(GradPreviewTest, AMapTakesItsPresetsShapeAndWrap) {
    control.gradColor = GradCustom;
    const CGradMapMaker32 maker = ForeToBack(GradCircle, GradMirror);
    CImage32 picture(100, 100);
    DrawGradPreview(&picture, control, &maker);
    // Drawing writes the preset's shape and wrap into the control's custom fields and fills the
    // colour table there, so the control is changed by the call.
    EXPECT_EQ(control.gradCustomType, GradCircle);
    EXPECT_EQ(control.gradCustomWrap, GradMirror);
    EXPECT_EQ(control.gradType, GradLinear) << "the tool's own setting stays";
    ASSERT_NE(control.gradCustom.Table(), nullptr);
    // Round about the start (20, 20), in the map's colours.
    EXPECT_EQ(picture.PixelGet(20, 20), control.gradCustom.Table()[0]);
    // Equal steps right and down give equal colours round a circle; the check after this one rules
    // out a flat fill.
    for (int d : {5, 17, 40}) EXPECT_EQ(picture.PixelGet(20 + d, 20), picture.PixelGet(20, 20 + d)) << d;
    EXPECT_NE(picture.PixelGet(20 + 17, 20), picture.PixelGet(20, 20));
}

TEST_F(GradPreviewTest, NothingToDrawLeavesTheChecker) {
    CImage32 checker(1, 1);
    checker.FillChecker(kWhite, kCheckerGrey, 8);
    for (const int mode : {GradForeToBack, GradCustom}) {
        // Both modes lead to a circle of radius zero here, which gives no distance to scale the
        // levels by.
        control.gradColor = mode;
        control.gradType = GradCircle;
        const CGradMapMaker32 maker = ForeToBack(GradCircle, GradClamp);
        CImage32 picture(1, 1); // start and end on one pixel
        DrawGradPreview(&picture, control, &maker);
        EXPECT_TRUE(picture.IsSame(checker)) << mode;
    }
    control.gradColor = GradCustom;
    CImage32 picture(40, 40);
    DrawGradPreview(&picture, control, nullptr);
    CImage32 expected(40, 40);
    expected.FillChecker(kWhite, kCheckerGrey, 8);
    EXPECT_TRUE(picture.IsSame(expected)) << "no preset selected";
}

} // namespace
} // namespace kiln::manga_grad_view_test
