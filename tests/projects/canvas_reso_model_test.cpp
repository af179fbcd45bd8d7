// The image-size dialog's rules: sizes typed in any unit become pixels, the other side follows in
// the reference's proportions, both sides share one unit, and the resolution box converts.
#include "app/projects/canvas_reso_model.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

enum { Pixel = 0, Cm = 1, Inch = 2, Percent = 3 };

TEST(CanvasResoModelTest, FiftyPercentOfTheWidthHalvesBothSidesShownInPercent) {
    CCanvasResoModel model;
    model.Load(1000, 500, 350, CCanvasResoModel::ModePage);
    model.SelectUnitX(Percent);
    EXPECT_EQ(model.unitY.index, Percent) << "the height takes the width's unit";
    model.WidthKeyUp(L"50");
    EXPECT_DOUBLE_EQ(model.Width(), 500);
    EXPECT_DOUBLE_EQ(model.Height(), 250);
    EXPECT_EQ(std::stod(model.heightEdit.Text()), 50);
}

TEST(CanvasResoModelTest, EitherUnitListMovesBothSides) {
    CCanvasResoModel model;
    model.Load(600, 300, 600, CCanvasResoModel::ModePage);
    model.SelectUnitX(Cm);
    EXPECT_EQ(model.unitY.index, Cm);
    EXPECT_EQ(model.widthEdit.Text(), L"2.54");
    EXPECT_EQ(model.heightEdit.Text(), L"1.27");
    model.SelectUnitY(Inch);
    EXPECT_EQ(model.unitX.index, Inch);
    EXPECT_EQ(std::stod(model.widthEdit.Text()), 1);
}

// The aspect follows the layer's proportions in layer mode; unticked, the sides are free; text
// that is no number leaves both sizes.
TEST(CanvasResoModelTest, TheAspectFollowsTheReferenceAndNoNumberChangesNothing) {
    CCanvasResoModel model;
    model.Load(200, 100, 600, CCanvasResoModel::ModeLayer);
    EXPECT_EQ(model.Mode(), CCanvasResoModel::ModeLayer);
    model.HeightKeyUp(L"300");
    EXPECT_DOUBLE_EQ(model.Width(), 600);
    EXPECT_EQ(model.widthEdit.Text(), L"600");
    model.WidthKeyUp(L"12x");
    EXPECT_DOUBLE_EQ(model.Width(), 600);
    EXPECT_DOUBLE_EQ(model.Height(), 300);
    model.aspect = false;
    model.WidthKeyUp(L"50");
    EXPECT_DOUBLE_EQ(model.Width(), 50);
    EXPECT_DOUBLE_EQ(model.Height(), 300);
}

// A resolution box that is emptied, not a number, or 0 or less converts at 600, so centimetres
// never turn into no pixels at all.
TEST(CanvasResoModelTest, AResolutionThatIsNoPositiveNumberConvertsAt600) {
    for (const wchar_t* text : {L"", L"abc", L"0", L"-300"}) {
        CCanvasResoModel model;
        model.Load(1000, 1000, 300, CCanvasResoModel::ModePage);
        model.SelectUnitX(Cm);
        model.DpiKeyUp(text);
        EXPECT_EQ(model.Dpi(), 600) << text;
        model.WidthKeyUp(L"2.54");
        EXPECT_NEAR(model.Width(), 600, 1e-9) << text;
    }
    for (const auto& [text, dpi] : {std::pair{L"350", 350}, std::pair{L" 72 ", 72}, std::pair{L"1.5", 600}})
        EXPECT_EQ(ConversionDpi(text), dpi) << text;
}

TEST(CanvasResoModelTest, ANewResolutionKeepsCentimetresAndPixelsAsTyped) {
    CCanvasResoModel model;
    model.Load(600, 600, 600, CCanvasResoModel::ModePage);
    model.aspect = false;
    model.SelectUnitX(Cm);
    model.WidthKeyUp(L"2.54");
    model.DpiKeyUp(L"300");
    EXPECT_NEAR(model.Width(), 300, 1e-9) << "an inch at 300 dpi";
    CCanvasResoModel pixels;
    pixels.Load(600, 600, 600, CCanvasResoModel::ModePage);
    pixels.DpiKeyUp(L"300");
    EXPECT_DOUBLE_EQ(pixels.Width(), 600);
}

} // namespace
} // namespace kiln
