// The selection colour settings offscreen: the sliders start at the opacities shown, a drag to
// either end hands back 255 or 0 as dragged (the command bounds them), and the swatches show the
// colours.
#include "app/projects/form_select_mode.h"

#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(SelectModeDialogTest, SlidersStartAtTheShownOpacitiesAndHandBackWhereTheyWereDragged) {
    SetSLocale(kLanguageEnglish);
    TestApp();
    TFormSelectMode dialog;
    const TSelectModeColors shown{TBpp32{255, 0, 0, 255}, 96, TBpp32{0, 0, 255, 255}, 120};
    WhenDialogOpens<TFormSelectMode>([](TFormSelectMode* d) {
        EXPECT_EQ(d->windowTitle(), "Selected Color Settings");
        EXPECT_EQ(d->LabelAlpha->text(), "96");
        EXPECT_EQ(d->LabelAlpha2->text(), "120");
        QTest::mousePress(d->PaintBoxAlpha, Qt::LeftButton, {}, QPoint(10, 10));
        // Dragged on past the slider's ends.
        QTest::mouseMove(d->PaintBoxAlpha, QPoint(170, 10));
        QTest::mouseRelease(d->PaintBoxAlpha, Qt::LeftButton, {}, QPoint(170, 10));
        EXPECT_EQ(d->LabelAlpha->text(), "255");
        QTest::mousePress(d->PaintBoxAlpha2, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(d->PaintBoxAlpha2, QPoint(-20, 10));
        QTest::mouseRelease(d->PaintBoxAlpha2, Qt::LeftButton, {}, QPoint(-20, 10));
        EXPECT_EQ(d->LabelAlpha2->text(), "0");
        d->BitBtnOk->click();
    });
    const std::optional<TSelectModeColors> chosen = dialog.Ask(shown);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->selectAlpha, 255);
    EXPECT_EQ(chosen->quickMaskAlpha, 0);
    EXPECT_EQ(chosen->selectColor.Word(), 0xFF0000FFu);
    EXPECT_EQ(chosen->quickMaskColor.Word(), 0xFFFF0000u);
    WhenDialogOpens<TFormSelectMode>([](TFormSelectMode* d) { d->BitBtnCancel->click(); });
    EXPECT_FALSE(dialog.Ask(shown));
}

} // namespace
} // namespace kiln
