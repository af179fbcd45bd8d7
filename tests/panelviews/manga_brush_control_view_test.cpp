/*
 * Drives the brush settings panel with mouse calls and reads back both the brush and the painted
 * pixels. The control's stroke works on the test's own CBrushInfo, so a drag in the view shows up
 * there, and a value written there shows at the next paint. The fixed sliders for size, ratio and
 * opacity lie beside the tip preview at the top; parameter rows 16 pixels apart follow from y 65,
 * each a check box, a row of steps or a slider. Bars start at x 83, so expected values come from x
 * - 83.
 */
#include "core/brush/brush_stroke.h"
#include "core/control/manga_control.h"
#include "core/engine/text_render.h"
#include "core/panelviews/manga_brush_control_view.h"
#include "core/text/language_index.h"
#include "engine/test_fonts.h"
#include "panelviews/flat_image.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

namespace kiln::brush_control_test {
namespace {

using test::FlatImage;

constexpr TBpp32 kWhite = Bpp32(0xFFFFFFFF);
constexpr TBpp32 kGrey = Bpp32(0xFF808080);
constexpr TBpp32 kBlack = Bpp32(0xFF000000);
// The filled cells' colour: the light highlight half-way toward the strong one.
constexpr TBpp32 kCell = Bpp32(0xFFA3D3F5);

class BrushControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseTestFonts();
        previousLocale = SLocale();
        SetSLocale(kLanguageJapanese);
        // Equal sizes keep the star off the preview until a test changes one of them.
        brush.size = brush.registeredSize = 20;
        // The stroke needs its brush before the view is set up: one test expects 20 in the size
        // slider without calling LoadSliders.
        control.stroke.SetInfo(&brush);
        view.Initialize(&sizeIcon, &ratioIcon, &opacityIcon, &unchecked, &checked, &control);
        view.OnResize(220, 300);
    }
    // The locale is global, so the one SetUp saved is put back for the tests that follow.
    void TearDown() override { SetSLocale(previousLocale); }

    // Parameter i with a name, range and value, always enabled.
    void Param(int i, int minimum, int maximum, int value) {
        // The count never shrinks here, so setting parameter 0 again keeps the rows after it; a
        // test that wants no rows sets the count to 0 itself.
        brush.property.count = std::max(brush.property.count, i + 1);
        brush.property.Init(i, minimum, maximum, value);
        brush.property.names[i] = L"P" + std::to_wstring(i);
    }
    void Paint(double zoom = 1.0) { view.UpdateView(&window, zoom); }
    TBpp32 At(int x, int y) const { return view.Surface().PixelGet(x, y); }
    TBpp32 Preview(int x, int y) const { return At(x, y); }
    void Click(int x, int y) {
        view.OnMouseMove(x, y, ButtonLeft);
        view.OnMouseDown(x, y, ButtonLeft);
        view.OnMouseUp(x, y, ButtonLeft);
    }

    CImage32 sizeIcon = FlatImage(15, 15, 0xFF112233), ratioIcon = FlatImage(15, 15, 0xFF223344),
             opacityIcon = FlatImage(15, 15, 0xFF334455), unchecked = FlatImage(22, 15, 0xFFEEEEEE),
             checked = FlatImage(22, 15, 0xFF00AA00);
    // Declared before the control and the view, which work through its address, so it is destroyed
    // after them.
    CBrushInfo brush;
    CMangaControl control;
    test::FakeWindow window;
    CMangaBrushControlView view;
    int previousLocale = 0;
};

TEST_F(BrushControlTest, ARangeChoosesTheKindOfRow) {
    struct Case {
        int minimum, maximum, kind;
    };
    // The span decides between steps and a slider, not the maximum: 1..11 spans 10 and is still
    // stepped, 0..11 spans 11 and is not.
    const Case cases[] = {{0, 1, CMangaBrushControlView::kOptionCheck},
                          {0, 10, CMangaBrushControlView::kOptionStep},
                          {1, 11, CMangaBrushControlView::kOptionStep},
                          {0, 11, CMangaBrushControlView::kOptionSlider},
                          {0, 100, CMangaBrushControlView::kOptionSlider}};
    for (const Case& c : cases) {
        Param(0, c.minimum, c.maximum, c.minimum);
        EXPECT_EQ(CMangaBrushControlView::OptionType(brush, 0), c.kind) << c.minimum << ".." << c.maximum;
    }
    EXPECT_EQ(CMangaBrushControlView::ClientHeight(&brush), 81);
    brush.property.count = 0;
    EXPECT_EQ(CMangaBrushControlView::ClientHeight(&brush), 64);

    // 0..10 at 10: ten cells of 8 filled from 83, 10 apart; value 0 leaves them white.
    Param(0, 0, 10, 10);
    Paint();
    // The tenth cell covers x 173 to 180, and an eleventh would start at 183.
    EXPECT_EQ(At(83 + 90 + 4, 70), kCell);
    EXPECT_EQ(At(83 + 100 + 1, 70), kGrey) << "no eleventh cell";
    EXPECT_EQ(At(83 + 8, 70), kGrey) << "the gap between cells";
    brush.property.values[0] = 0;
    Paint();
    EXPECT_EQ(At(87, 70), kWhite);
}

TEST_F(BrushControlTest, DraggingARowSetsItsValueClampedToItsRange) {
    Param(0, 2, 10, 2);    // stepped, row top 65
    Param(1, -50, 100, 0); // slider, row top 81
    // A step is 10 pixels wide and counts from the minimum: 35 pixels make 3.5 steps, and 5.5 is
    // cut to 5. At 200 pixels the sum is 22, above the maximum.
    view.OnMouseDown(83 + 35, 70, ButtonLeft);
    EXPECT_EQ(brush.property.values[0], 5) << "int(2 + 3.5)";
    view.OnMouseMove(83 + 200, 70, ButtonLeft);
    EXPECT_EQ(brush.property.values[0], 10) << "clamped to the maximum";
    view.OnMouseUp(83 + 200, 70, ButtonLeft);

    // A slider takes one pixel per unit from x 83 whatever its minimum: x 100 gives 17, and x 60
    // gives -23, which the range from -50 still admits.
    view.OnMouseDown(100, 85, ButtonLeft);
    EXPECT_EQ(brush.property.values[1], 17);
    view.OnMouseMove(60, 85, ButtonLeft);
    EXPECT_EQ(brush.property.values[1], -23) << "left of the bar";
    // The range is read again during the drag: the same x that gave -23 now gives 0.
    brush.property.minimums[1] = 0;
    view.OnMouseMove(60, 86, ButtonLeft);
    EXPECT_EQ(brush.property.values[1], 0);
    view.OnMouseUp(60, 86, ButtonLeft);
    view.OnMouseMove(150, 86, ButtonLeft);
    EXPECT_EQ(brush.property.values[1], 0) << "after the release moves change nothing";

    // Drawn at one pixel per unit with its value, white on black, at (187, y + 2).
    brush.property.values[1] = 40;
    Paint();
    EXPECT_EQ(At(83 + 40, 88), Bpp32(0xFF3399FF));
    EXPECT_EQ(At(83 + 41, 88), kWhite);
    EXPECT_EQ(At(82, 88), Bpp32(0xFF606060));
    EXPECT_EQ(At(187, 83), kBlack) << "behind the value text";
    // Which pixels a glyph covers is up to the font, so one white pixel anywhere in the text's
    // area is enough.
    bool white = false;
    for (int x = 187; x < 200; ++x)
        for (int y = 83; y < 95; ++y) white = white || At(x, y) == kWhite;
    EXPECT_TRUE(white);
}

TEST_F(BrushControlTest, ALinkedRowFollowsItsCheckBox) {
    Param(0, 0, 1, 0);    // the check box, row top 65
    Param(1, 0, 100, 30); // enabled by it, row top 81
    // An enabler is the index of the parameter that has to be on, so row 1 now depends on row 0.
    brush.property.enablers[1] = 0;
    Click(100, 85);
    EXPECT_EQ(brush.property.values[1], 30) << "ignored while the box is off";
    Paint();
    EXPECT_EQ(At(100, 88), kGrey) << "only the label shows";

    Click(90, 70);
    EXPECT_EQ(brush.property.values[0], 1);
    Paint();
    EXPECT_EQ(At(90, 70), Bpp32(0xFF00AA00)) << "the checked picture";
    Click(100, 85);
    EXPECT_EQ(brush.property.values[1], 17);
    brush.property.values[0] = 7;
    Click(90, 70);
    EXPECT_EQ(brush.property.values[0], 0) << "any other value turns it off";

    // Needing several tips greys the label and fades the box, but input still goes through.
    brush.property.needsTips[0] = true;
    Click(90, 70);
    EXPECT_EQ(brush.property.values[0], 1);
    Paint();
    EXPECT_EQ(At(90, 70), Bpp32(0xFFB2DCB2)) << "checked at 64";
    bool grey = false;
    for (int x = 1; x < 81; ++x)
        for (int y = 65; y < 79; ++y) grey = grey || At(x, y) == Bpp32(0xFFB0B0B0);
    EXPECT_TRUE(grey) << "the greyed name";
}

TEST_F(BrushControlTest, TheTipPreviewShowsTheLargestAndSmallestDabAtTheZoom) {
    brush.size = brush.registeredSize = 150;
    brush.minRatio = 0.5;
    Paint();
    // The preview's centre is (32, 32), so (2, 60) lies about 41 pixels away, outside the inner
    // dab of 37.5 and inside the outer one of 75.
    EXPECT_EQ(Preview(2, 60), kGrey) << "radius 75 fills it flat";
    EXPECT_EQ(Preview(32, 32), kBlack) << "and so does the inner 37.5";
    EXPECT_EQ(Preview(0, 0), Bpp32(0xFF3F3F3F)) << "the frame, black at 128";

    Paint(0.25); // radius 18.75, inner 9.375
    EXPECT_EQ(Preview(32 + 17, 32), kGrey);
    EXPECT_EQ(Preview(32 + 20, 32), kWhite);
    EXPECT_EQ(Preview(32 + 8, 32), kBlack);
    EXPECT_EQ(Preview(32 + 11, 32), kGrey);

    // The working size differs from the stored one: a star at the top left.
    bool star = false;
    // At this zoom the dab ends 18.75 pixels from the centre and leaves the corner white, so a
    // dark pixel there can only be the star.
    for (int x = 3; x < 14; ++x)
        for (int y = 2; y < 14; ++y) star = star || Preview(x, y) == Bpp32(0xFF404040);
    EXPECT_FALSE(star);
    brush.size = 90;
    Paint(0.25);
    for (int x = 3; x < 14; ++x)
        for (int y = 2; y < 14; ++y) star = star || Preview(x, y) == Bpp32(0xFF404040);
    EXPECT_TRUE(star);

    view.OnMouseMove(10, 20, ButtonLeft);
    Paint(0.25);
    EXPECT_EQ(Preview(1, 40), Bpp32(0xFFFF9F9F)) << "the inner hover frame, red at 96 on white";
    // A point outside the view ends the hover; without this move the red frame would be painted
    // again.
    view.OnMouseMove(-1, -1, ButtonLeft);
    Paint(0.25);
    EXPECT_EQ(Preview(1, 40), kWhite);
}

TEST_F(BrushControlTest, TheFixedSlidersWriteSizeRatioAndOpacity) {
    EXPECT_EQ(view.SizeSlider().GetValue(), 20.0);
    // The bar is 120 pixels wide, and the size does not rise evenly along it: half way gives 25,
    // while the largest size is 2000.
    view.OnMouseDown(83 + 60, 10, ButtonLeft);
    EXPECT_EQ(brush.size, 25.0);
    EXPECT_TRUE(view.Pressing());
    view.OnMouseMove(83 + 240, 10, ButtonLeft);
    EXPECT_EQ(brush.size, 2000.0) << "twice the bar's width";
    // The press keeps hold of the slider, so x 40 still sets the size although it lies left of the
    // bar.
    view.OnMouseMove(40, 10, ButtonLeft);
    EXPECT_EQ(brush.size, 0.1) << "held at the smallest size";
    view.OnMouseUp(40, 10, ButtonLeft);
    EXPECT_FALSE(view.Pressing());

    view.OnMouseDown(83 + 30, 30, ButtonLeft);
    view.OnMouseUp(83 + 30, 30, ButtonLeft);
    EXPECT_EQ(brush.minRatio, 0.25);
    view.OnMouseDown(83 + 90, 50, ButtonLeft);
    view.OnMouseUp(83 + 90, 50, ButtonLeft);
    EXPECT_EQ(brush.opacity, 0.75);

    CBrushInfo other;
    other.size = 300;
    other.minRatio = 0.5;
    other.opacity = 0.2;
    control.stroke.SetInfo(&other);
    view.LoadSliders();
    EXPECT_EQ(view.SizeSlider().GetValue(), 300.0);
    EXPECT_EQ(view.RatioSlider().Pos(0), 0.5);
    EXPECT_EQ(view.OpacitySlider().Pos(0), 0.2);
    Paint();
    EXPECT_EQ(At(70, 10), Bpp32(0xFF112233)) << "the size icon";
    EXPECT_EQ(window.last.clientX, 0);
}

TEST_F(BrushControlTest, ParameterNamesFollowTheLanguage) {
    brush.SetType(BrushWC);
    // Overwritten to see whether a paint replaces a name that the brush already holds.
    brush.property.names[0] = L"something stored";
    const std::wstring japanese = brush.property.names[1];
    Paint();
    EXPECT_EQ(brush.property.names[0], L"something stored") << "Japanese keeps the brush's names";
    EXPECT_EQ(brush.property.names[1], japanese);

    SetSLocale(kLanguageEnglish);
    // Outside Japanese a paint writes the translated names into the brush itself, so the text
    // stored in name 0 is lost.
    Paint();
    EXPECT_EQ(brush.property.names[0], L"Mixing Colors");
    EXPECT_EQ(brush.property.names[1], L"Load Color");
    // The label is that name in black at (3, 1) of an 80 x 14 picture at (1, 65).
    CImage32 label(80, 14);
    label.Fill(Bpp32(0xFFF0F0F0));
    CTextRender text;
    text.SetCharSize(12);
    NRECT box;
    text.DrawString(&label, L"Mixing Colors", 3, 1, &box, true);
    // ASSERT stops at the first pixel that differs; EXPECT could report all 1120 of them.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 80; ++x) ASSERT_EQ(At(1 + x, 65 + y), label.PixelGet(x, y)) << x << ", " << y;

    SetSLocale(kLanguageChinese);
    Paint();
    EXPECT_EQ(brush.property.names[0], L"混合难易度");
    EXPECT_EQ(brush.property.names[1], L"补色");

    // The locale is still Chinese, yet name 3 of this brush type comes out in English.
    brush.SetType(BrushRoller);
    Paint();
    EXPECT_EQ(brush.property.names[3], L"Draw Once");
}

} // namespace
} // namespace kiln::brush_control_test
