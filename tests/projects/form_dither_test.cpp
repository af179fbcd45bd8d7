// The binarisation settings: the line count greyed for every style but the screen tone, and the
// rule rebuilt only when forced or when the page's resolution or the style moved off it.
#include "app/projects/form_dither.h"

#include "core/control/manga_system.h"
#include "core/control/marlet_manager.h"
#include "core/filters/dither.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(DitherUpdateTest, AnUnforcedScreenToneAtTheSameResolutionIsLeft) {
    CDither dither;
    dither.SetHalftoneInfo(60, 600);
    dither.SetType(DitherHalftone);
    // The four calls build on each other. The rule starts as a screen tone of 60 lines at 600, so
    // this request matches it in style and resolution and nothing is rebuilt.
    EXPECT_FALSE(DitherUpdate(dither, DitherHalftone, 600, false));
    EXPECT_TRUE(DitherUpdate(dither, DitherHalftone, 600, true));
    // 600 to 350 is enough without force, and the 60 lines carry over. The rule now stands at 350,
    // so the last call differs from it in style alone.
    EXPECT_TRUE(DitherUpdate(dither, DitherHalftone, 350, false));
    EXPECT_EQ(dither.Dpi(), 350);
    EXPECT_EQ(dither.Lines(), 60);
    EXPECT_TRUE(DitherUpdate(dither, 1, 350, false));
    EXPECT_EQ(int(dither.Type()), 1);
}

TEST(DitherUpdateTest, APagesResolutionRebuildsTheProgramsRuleInItsOwnStyle) {
    // The services go in first, as the cast below needs the program's rule to be a CDither. That
    // rule is shared through AM(), so the test sets its own starting values.
    InstallRasterServices();
    auto* rule = dynamic_cast<CDither*>(AM()->System()->dither.get());
    ASSERT_TRUE(rule);
    rule->SetHalftoneInfo(60, 600);
    rule->SetType(DitherHalftone);
    DitherFollowPage(*AM()->System(), 350);
    EXPECT_EQ(rule->Type(), DitherHalftone);
    EXPECT_EQ(rule->Dpi(), 350);
    EXPECT_EQ(rule->Lines(), 60);
    // DitherFollowPage is given no style, so a second style shows that it keeps the rule's own and
    // does not fall back to the screen tone.
    rule->SetType(DitherOrder4);
    DitherFollowPage(*AM()->System(), 600);
    EXPECT_EQ(rule->Type(), DitherOrder4);
}

TEST(DitherDialogTest, TheLineCountAppliesToTheScreenToneOnly) {
    SetSLocale(kLanguageEnglish);
    TestApp();
    TFormDither dialog;
    // Queued before Ask, which returns only once the dialog closes.
    WhenDialogOpens<TFormDither>([](TFormDither* d) {
        EXPECT_EQ(d->windowTitle(), "Binarization Settings");
        EXPECT_FALSE(d->ComboBoxHalftoneLine->isEnabled()) << "the style preset greys it";
        d->ComboBoxStyle->setCurrentIndex(0);
        EXPECT_TRUE(d->ComboBoxHalftoneLine->isEnabled());
        EXPECT_TRUE(d->LabelLine->isEnabled());
        d->ComboBoxHalftoneLine->setEditText(QStringLiteral("85"));
        d->BitBtnOk->click();
    });
    const std::optional<TDitherAnswer> answer = dialog.Ask(1, 40);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->style, 0);
    EXPECT_EQ(answer->lines, L"85");
    // Opened on style 0, so the change to 1 is what greys the box.
    WhenDialogOpens<TFormDither>([](TFormDither* d) {
        d->ComboBoxStyle->setCurrentIndex(1);
        EXPECT_FALSE(d->ComboBoxHalftoneLine->isEnabled());
        d->BitBtnCancel->click();
    });
    EXPECT_FALSE(dialog.Ask(0, 60));
}

} // namespace
} // namespace kiln
