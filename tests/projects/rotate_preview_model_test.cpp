// The rotation dialog: the angle from typed degrees and from a drag round the preview, its sign
// by "Clockwise", and the preview turned over its checker.
#include "app/projects/form_rot.h"

#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <QTest>
#include <gtest/gtest.h>

#include <numbers>
#include <set>

namespace kiln {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(RotatePreviewModelTest, TypedDegreesTurnClockwiseAsNegativeRadians) {
    CRotatePreviewModel model;
    model.EditDegKeyUp(L"45");
    EXPECT_DOUBLE_EQ(model.Angle(), -kPi / 4);
    model.SetClockwise(false);
    EXPECT_DOUBLE_EQ(model.Angle(), kPi / 4);
    model.EditDegKeyUp(L"4x");
    EXPECT_DOUBLE_EQ(model.Angle(), kPi / 4) << "no number leaves the angle";
}

// From right of the centre to below it, on a screen whose y grows downwards: a quarter turn
// clockwise, in steps as the pointer reports them.
TEST(RotatePreviewModelTest, AQuarterTurnDraggedClockwiseReadsNinetyByTheTick) {
    for (const auto& [clockwise, text] : {std::pair{true, L"90.0"}, std::pair{false, L"-90.0"}}) {
        CRotatePreviewModel model;
        model.SetClockwise(clockwise);
        model.MouseMove(250, 150, false);
        for (int step = 1; step <= 9; ++step) {
            const double a = kPi / 2 * step / 9;
            model.MouseMove(150 + int(std::lround(100 * std::cos(a))),
                            150 + int(std::lround(100 * std::sin(a))), true);
        }
        EXPECT_EQ(model.DegText(), text);
        EXPECT_NEAR(model.Angle(), -kPi / 2, 1e-9);
    }
}

// A 100 x 20 opaque red bar: unturned it lies across the centre; a quarter turn stands it up.
TEST(RotatePreviewModelTest, ThePreviewTurnsThePictureOverTheChecker) {
    CImage32 bar, surface;
    ASSERT_TRUE(bar.Resize(100, 20));
    bar.Fill(TBpp32{0, 0, 255, 255});
    ASSERT_TRUE(surface.Resize(kRotatePreviewSide, kRotatePreviewSide));
    CRotatePreviewModel model;
    ASSERT_TRUE(model.Start(bar));
    model.DrawPreview(&surface);
    EXPECT_EQ(surface.PixelGetNC(110, 150).Word(), 0xFFFF0000u);
    // Above the bar the checker shows its two greys, and only those.
    std::set<uint32_t> row;
    for (int x = 0; x < kRotatePreviewSide; ++x) row.insert(surface.PixelGetNC(x, 110).Word());
    EXPECT_EQ(row, (std::set<uint32_t>{0xFFE0E0E0u, 0xFFF0F0F0u}));
    model.EditDegKeyUp(L"90");
    model.DrawPreview(&surface);
    EXPECT_EQ(surface.PixelGetNC(150, 110).Word(), 0xFFFF0000u);
    EXPECT_NE(surface.PixelGetNC(110, 150).Word(), 0xFFFF0000u);
}

TEST(RotateDialogTest, OkHandsBackTheTurnAndItsSmoothing) {
    SetSLocale(kLanguageEnglish);
    TestApp();
    TFormRot dialog;
    CImage32 picture;
    ASSERT_TRUE(picture.Resize(300, 150));
    picture.Fill(TBpp32{0, 0, 0, 255});
    WhenDialogOpens<TFormRot>([](TFormRot* d) {
        EXPECT_EQ(d->windowTitle(), "Specifying a rotation angle");
        QTest::keyClicks(d->EditDeg, "30");
        d->CheckBoxAA->click();
        d->CheckBoxClock->click();
        d->BitBtnOk->click();
    });
    std::optional<TRotateAnswer> answer = dialog.Ask(picture);
    ASSERT_TRUE(answer);
    EXPECT_DOUBLE_EQ(answer->angle, kPi / 6);
    EXPECT_FALSE(answer->smooth);
    WhenDialogOpens<TFormRot>([](TFormRot* d) {
        EXPECT_EQ(d->EditDeg->text(), "0") << "each use starts unturned";
        EXPECT_FALSE(d->CheckBoxClock->isChecked()) << "the ticks stay";
        d->BitBtnCancel->click();
    });
    EXPECT_FALSE(dialog.Ask(picture));
}

} // namespace
} // namespace kiln
