// The grid settings dialog offscreen: the page in front is the one handed back, a stored unit
// without a page opens on none, and the resets put the defaults back.
#include "app/projects/form_grid_set.h"

#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

class GridDialog : public ::testing::Test {
protected:
    QApplication& app = TestApp();
    // Made once the language is chosen: its captions are read as it is made.
    int language = (SetSLocale(kLanguageEnglish), 0);
    TFormGridSet dialog;
    TGridForm form{0, L"20", L"30", L"0.50", L"0.75", 8};
};

TEST_F(GridDialog, TheCmPageHandsBackItsTextsAsTypedAndTheEmphasis) {
    WhenDialogOpens<TFormGridSet>([](TFormGridSet* d) {
        EXPECT_EQ(d->windowTitle(), "Grid Settings");
        EXPECT_EQ(d->EditWidthPixel->text(), "20");
        EXPECT_EQ(d->focusWidget(), d->EditWidthPixel);
        d->PageControl->setCurrentIndex(1);
        EXPECT_EQ(d->focusWidget(), d->EditWidthCm);
        QTest::keyClicks(d->EditWidthCm, "abc");
        d->EditZoom->setValue(16);
        d->BitBtnOk->click();
    });
    ASSERT_TRUE(dialog.Execute(form));
    EXPECT_EQ(form.page, 1);
    EXPECT_EQ(form.widthCm, L"abc");
    EXPECT_EQ(form.heightCm, L"0.75");
    EXPECT_EQ(form.emphasis, 16);
}

TEST_F(GridDialog, AStoredUnitWithoutAPageStaysOnNoneUntilATabIsClicked) {
    form.page = -1;
    WhenDialogOpens<TFormGridSet>([](TFormGridSet* d) { d->BitBtnOk->click(); });
    ASSERT_TRUE(dialog.Execute(form));
    EXPECT_EQ(form.page, -1);
    WhenDialogOpens<TFormGridSet>([](TFormGridSet* d) {
        QTabBar* tabs = d->PageControl->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        d->ButtonResetPixel->click();
        d->BitBtnOk->click();
    });
    ASSERT_TRUE(dialog.Execute(form));
    EXPECT_EQ(form.page, 0);
    EXPECT_EQ(form.widthPixel, L"100");
    EXPECT_EQ(form.heightPixel, L"100");
}

TEST_F(GridDialog, CancelLeavesTheForm) {
    const TGridForm before = form;
    WhenDialogOpens<TFormGridSet>([](TFormGridSet* d) {
        d->ButtonResetPixel->click();
        d->BitBtnCancel->click();
    });
    EXPECT_FALSE(dialog.Execute(form));
    EXPECT_EQ(form.widthPixel, before.widthPixel);
}

} // namespace
} // namespace kiln
