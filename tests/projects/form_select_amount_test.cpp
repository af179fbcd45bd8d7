// The two pixel-amount dialogs offscreen: what typing and the spinner do to the amount, the
// millimetres shown at the page's resolution, and the options each dialog hands back.
#include "app/projects/form_select_amount.h"

#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

// Checks CPixelAmount alone and then inside the two dialogs that use it. A typed number is held to
// 1 through 100, and the constructor's second argument decides whether the text is rewritten to
// match; without it, text and position may differ. Ask shows the dialog and returns an empty
// optional on cancel, so its script has to be registered before the call.
TEST(PixelAmountTest, TypingKeepsTheAmountWithinTheSpinnersRange) {
    CPixelAmount extend(1, true);
    extend.EditKeyUp(L"250");
    EXPECT_EQ(extend.Text(), L"100");
    EXPECT_EQ(extend.Position(), 100);
    extend.EditKeyUp(L"abc");
    EXPECT_EQ(extend.Position(), 100) << "no number leaves the amount";
    extend.EditKeyUp(L"0");
    EXPECT_EQ(extend.Position(), 1);
    CPixelAmount border(2, false);
    border.EditKeyUp(L"250");
    EXPECT_EQ(border.Text(), L"250") << "only the expand dialog rewrites the text";
    EXPECT_EQ(border.Position(), 100);
    border.SetPosition(12);
    // Millimetres are pixels times 25.4 over the resolution: 12 * 25.4 / 600 is 0.508, and at 72
    // dpi 4.233.
    EXPECT_EQ(border.MmLabel(600), L"( 0.51 mm )");
    EXPECT_EQ(border.MmLabel(72), L"( 4.23 mm )");
}

class AmountDialogs : public ::testing::Test {
protected:
    // Titles and list entries are compared in English, so the language is set before a test builds
    // its dialog.
    AmountDialogs() { SetSLocale(kLanguageEnglish); }
    QApplication& app = TestApp();
};

TEST_F(AmountDialogs, TheExpandDialogCapsTypingAndGreysRoundCornersForTheBlur) {
    TFormSelectExtend dialog;
    WhenDialogOpens<TFormSelectExtend>([](TFormSelectExtend* d) {
        EXPECT_EQ(d->windowTitle(), "Expand Selection");
        EXPECT_TRUE(d->CheckBoxRound->isEnabled());
        QTest::keyClicks(d->Amount->Edit, "250");
        EXPECT_EQ(d->Amount->Edit->text(), "100");
        EXPECT_EQ(d->Amount->UpDownPixel->value(), 100);
        d->CheckBoxRound->click();
        QTest::keyClick(d->Amount->Edit, Qt::Key_Return);
    });
    std::optional<TPixelAmountAnswer> answer = dialog.Ask(L"Expand Selection", true, 600);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->pixels, 100);
    EXPECT_TRUE(answer->round);

    // The same dialog object is asked again, this time with false, which greys the round corners
    // and leaves the amount alone.
    WhenDialogOpens<TFormSelectExtend>([](TFormSelectExtend* d) {
        EXPECT_FALSE(d->CheckBoxRound->isEnabled());
        EXPECT_EQ(d->Amount->Edit->text(), "100") << "the last amount stays";
        d->Amount->UpDownPixel->stepDown();
        EXPECT_EQ(d->Amount->Edit->text(), "99");
        d->BitBtnCancel->click();
    });
    EXPECT_FALSE(dialog.Ask(L"Gaussian Blur to Selection", false, 600));
}

TEST_F(AmountDialogs, TheBorderDialogShowsMillimetresAndHandsBackItsSide) {
    TFormSelectBorder dialog;
    EXPECT_EQ(dialog.ComboBox->currentIndex(), 2);
    EXPECT_EQ(dialog.ComboBox->currentText(), "Boundary Line");
    WhenDialogOpens<TFormSelectBorder>([](TFormSelectBorder* d) {
        EXPECT_EQ(d->Amount->LabelMm->text(), "( 0.08 mm )");
        // The typed 12 replaces the 2 shown at first. Were it appended, the amount would be held
        // to 100 and read 4.23 mm.
        QTest::keyClicks(d->Amount->Edit, "12");
        EXPECT_EQ(d->Amount->LabelMm->text(), "( 0.51 mm )");
        d->ComboBox->setCurrentIndex(1);
        // The box starts ticked, so this click turns round corners off, as the answer shows.
        d->CheckBoxRound->click();
        d->BitBtnOk->click();
    });
    const std::optional<TPixelAmountAnswer> answer = dialog.Ask(L"Draw Selection Outline ", 600);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->pixels, 12);
    EXPECT_EQ(answer->side, 1);
    EXPECT_FALSE(answer->round);
}

} // namespace
} // namespace kiln
