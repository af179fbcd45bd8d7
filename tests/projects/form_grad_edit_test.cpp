// The gradient-map preset window offscreen: its size, its caption, picking by press and double
// click, and rows drawn in the colours current when it opens.
#include "app/projects/form_grad_edit.h"

#include "core/control/manga_control.h"
#include "core/control/marlet_manager.h"
#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <QColor>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

// The presets take their names in the interface language as the window is made: Japanese here.
struct JapaneseInterface {
    JapaneseInterface() { SetSLocale(kLanguageJapanese); }
};

class GradEditDialog : public ::testing::Test, protected JapaneseInterface {
protected:
    QApplication& app = TestApp();
    TFormGradEdit dialog{*AM()->Control()};
    int picks = 0;
    std::wstring pickedWhenRun;

    GradEditDialog() {
        dialog.OnPick = [this] {
            ++picks;
            pickedWhenRun = dialog.Maker()->GetName();
        };
    }
    void Press(int x, int y) { QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(x, y)); }
};

TEST_F(GradEditDialog, OpensAtTheFirstPresetWithThirteenRowsShown) {
    EXPECT_EQ(dialog.size(), QSize(dialog.ScrollBar->width() + 200, 390));
    EXPECT_EQ(dialog.ScrollBar->width(), TFormGradEdit::kScrollBarWidth);
    EXPECT_EQ(dialog.windowTitle(), QString::fromStdWString(L"黒～前景色～白"));
    EXPECT_EQ(dialog.Maker()->GetName(), L"黒～前景色～白");
    // Fifteen 30-pixel rows do not fit: the bar scrolls the last two in.
    EXPECT_TRUE(dialog.ScrollBar->isEnabled());
    EXPECT_EQ(dialog.ScrollBar->geometry(), QRect(200, 0, TFormGradEdit::kScrollBarWidth, 390));
}

TEST_F(GradEditDialog, APressPicksTheRowUnderItScrolledOrNot) {
    Press(100, 95); // row 3
    EXPECT_EQ(dialog.View().GetIndex(), 3);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(pickedWhenRun, L"サインポール");
    EXPECT_EQ(dialog.windowTitle(), QString::fromStdWString(L"サインポール"));
    dialog.ScrollBar->setValue(dialog.ScrollBar->maximum());
    Press(100, 385); // the last row at the bottom
    EXPECT_EQ(dialog.windowTitle(), "Pastel Stripe 2");
    EXPECT_EQ(dialog.Maker()->GetType(), GradCircle);
}

TEST_F(GradEditDialog, APressBelowTheLastRowKeepsThePick) {
    // Taller than the list: the rows fit and the bar is off.
    dialog.setFixedSize(217, 500);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(dialog.ScrollBar->isEnabled());
    Press(100, 50);
    Press(100, 480);
    EXPECT_EQ(dialog.View().GetIndex(), 1);
    EXPECT_EQ(dialog.windowTitle(), QString::fromStdWString(L"前景色～黒～背景色"));
}

TEST_F(GradEditDialog, ADoubleClickClosesWithTheRowPicked) {
    WhenDialogOpens<TFormGradEdit>(
        [](TFormGradEdit* d) { QTest::mouseDClick(d, Qt::LeftButton, {}, QPoint(60, 155)); });
    dialog.exec();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.View().GetIndex(), 5);
}

TEST_F(GradEditDialog, RowsTakeTheColoursCurrentWhenItOpens) {
    CMangaControl& control = *AM()->Control();
    const TBpp32 saved = control.Color();
    for (const uint32_t fore : {0xFF00C000u, 0xFFC000C0u}) {
        control.SetColor(Bpp32(fore));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The first row's middle is the foreground, as the screen shows it.
        const QColor got = dialog.grab().toImage().pixelColor(100, 15), want = QColor::fromRgb(fore);
        EXPECT_NEAR(got.red(), want.red(), 2);
        EXPECT_NEAR(got.green(), want.green(), 2);
        EXPECT_NEAR(got.blue(), want.blue(), 2);
        dialog.hide();
    }
    control.SetColor(saved);
}

} // namespace
} // namespace kiln
