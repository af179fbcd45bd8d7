// The object panel's move and stretch dialogs offscreen: offsets typed in centimetres come back
// in pixels at the page's resolution, each use starts afresh, and the kept proportions copy X
// into Y.
#include "app/projects/form_move_zoom.h"

#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

// Drives the model without a dialog. Unit 1 is centimetres, so 2.54 at 300 dpi gives 2.54 / 2.54 *
// 300 = 300 pixels; unit 2 is inches, so -0.5 gives -0.5 * 300 = -150.
TEST(MoveAmountModelTest, CentimetresAndInchesBecomePixelsAtThePagesResolution) {
    CMoveAmountModel model;
    model.Load(300);
    model.SelectUnitX(1);
    model.XKeyUp(L"2.54");
    model.SelectUnitY(2);
    model.YKeyUp(L"-0.5");
    EXPECT_NEAR(model.X(), 300, 1e-9);
    EXPECT_NEAR(model.Y(), -150, 1e-9);
    model.YKeyUp(L"x");
    EXPECT_NEAR(model.Y(), -150, 1e-9) << "no number leaves the offset";
    // A second Load drops the unit, the offset and the text of the earlier use, not just the
    // resolution.
    model.Load(600);
    EXPECT_EQ(model.unitX.index, 0);
    EXPECT_EQ(model.X(), 0);
    EXPECT_EQ(model.xEdit.Text(), L"0");
}

class ObjectAmountDialogs : public ::testing::Test {
protected:
    // Member initialisers run before this body, so the application exists and the language is set
    // by the time a test makes its dialog.
    ObjectAmountDialogs() { SetSLocale(kLanguageEnglish); }
    QApplication& app = TestApp();
};

TEST_F(ObjectAmountDialogs, MoveHandsBackPixelsAndStartsAtNoMove) {
    TFormMove dialog;
    WhenDialogOpens<TFormMove>([](TFormMove* d) {
        EXPECT_EQ(d->windowTitle(), "Amount of Movement");
        d->ComboBoxX->setCurrentIndex(1);
        // In Qt setCurrentIndex does not emit activated, which stands for a choice by the user, so
        // the test emits it itself.
        emit d->ComboBoxX->activated(1);
        d->EditX->selectAll();
        QTest::keyClicks(d->EditX, "1");
        QTest::keyClicks(d->EditY, "0");
        d->EditY->selectAll();
        QTest::keyClicks(d->EditY, "12");
        d->BitBtnOk->click();
    });
    const std::optional<TMoveAnswer> answer = dialog.Ask(254);
    ASSERT_TRUE(answer);
    // One centimetre at 254 dpi is 254 / 2.54 = 100 pixels; Y was left in pixels, so its 12 comes
    // back unchanged.
    EXPECT_NEAR(answer->x, 100, 1e-9);
    EXPECT_DOUBLE_EQ(answer->y, 12);
    WhenDialogOpens<TFormMove>([](TFormMove* d) {
        EXPECT_EQ(d->EditX->text(), "0");
        EXPECT_EQ(d->ComboBoxX->currentText(), "pixel");
        d->BitBtnCancel->click();
    });
    EXPECT_FALSE(dialog.Ask(254));
}

// The answers are the texts as typed, not numbers. One dialog serves both uses, because the second
// checks what outlasts the first: X returns to 100 while the unticked box stays unticked.
TEST_F(ObjectAmountDialogs, StretchCopiesXIntoYWhileTheProportionsAreKept) {
    TFormZoom dialog;
    WhenDialogOpens<TFormZoom>([](TFormZoom* d) {
        EXPECT_EQ(d->windowTitle(), "Scale Objects");
        d->EditX->selectAll();
        QTest::keyClicks(d->EditX, "50");
        EXPECT_EQ(d->EditY->text(), "50");
        // Unticks the box, so the 75 typed next can differ from X.
        d->CheckBoxAspect->click();
        d->EditY->selectAll();
        QTest::keyClicks(d->EditY, "75");
        d->BitBtnOk->click();
    });
    const std::optional<TZoomAnswer> answer = dialog.Ask(L"Scale Objects");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->x, L"50");
    EXPECT_EQ(answer->y, L"75");
    WhenDialogOpens<TFormZoom>([](TFormZoom* d) {
        EXPECT_EQ(d->EditX->text(), "100");
        EXPECT_FALSE(d->CheckBoxAspect->isChecked()) << "the tick stays";
        d->BitBtnCancel->click();
    });
    EXPECT_FALSE(dialog.Ask(L"Scale Objects"));
}

} // namespace
} // namespace kiln
