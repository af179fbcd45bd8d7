// The background colour dialog offscreen: a release on the picker shows its colour on the page
// at once, Cancel's revert puts back the colour it started from, and the swatch and labels follow.
#include "app/projects/form_bg_color.h"

#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(BgColorDialogTest, APickReachesThePageAndRevertPutsTheStartBack) {
    SetSLocale(kLanguageEnglish);
    TestApp();
    TFormBgColor dialog;
    std::vector<uint32_t> shown;
    dialog.SetShowColor([&shown](TBpp32 colour) { shown.push_back(colour.Word()); });
    dialog.InitColor(TBpp32{0xCC, 0x66, 0x33, 255});
    EXPECT_EQ(dialog.LabelR->text(), "R : 51");
    EXPECT_EQ(dialog.LabelB->text(), "B : 204");
    WhenDialogOpens<TFormBgColor>([](TFormBgColor* d) {
        // The field's bottom left corner is black.
        QTest::mouseClick(d->PaintBoxGrad, Qt::LeftButton, {}, QPoint(1, TFormBgColor::kPickerHeight - 1));
        d->BitBtnCancel->click();
    });
    EXPECT_FALSE(dialog.Execute());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back(), 0xFF000000u);
    EXPECT_EQ(dialog.LabelG->text(), "G : 0");
    dialog.RevertColor();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.back(), 0xFF3366CCu);
    EXPECT_EQ(dialog.Color().Word(), 0xFF3366CCu);
}

} // namespace
} // namespace kiln
