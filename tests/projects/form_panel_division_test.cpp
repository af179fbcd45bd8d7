// The panel-division dialog: its grid picture, OK only for two cells or more, and the gutters
// taken from the preferences once, then kept as typed.
#include "app/projects/form_panel_division.h"
#include "app/projects/panel_division_preview.h"

#include "core/control/manga_system.h"
#include "core/control/marlet_manager.h"
#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(KomaDivPreviewTest, ABorderAndTheInnerLinesOfTheGrid) {
    CImage32 preview(75, 80);
    DrawKomaDivPreview(preview, 3, 2);
    const auto black = [&preview](int x, int y) { return preview.PixelGet(x, y).r == 0; };
    for (const auto& [x, y] : {std::pair{0, 40}, {74, 40}, {30, 0}, {30, 79}, {37, 10}, {10, 26}, {10, 53}})
        EXPECT_TRUE(black(x, y)) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{10, 40}, {36, 10}, {38, 10}, {10, 27}, {10, 52}})
        EXPECT_FALSE(black(x, y)) << x << ", " << y;
    // Nothing is drawn for an empty grid.
    preview.Fill(TBpp32{9, 9, 9, 9});
    DrawKomaDivPreview(preview, 0, 4);
    EXPECT_EQ(preview.PixelGet(0, 0).r, 9);
}

TEST(KomaDivDialogTest, GuttersComeFromThePreferencesOnceAndOKNeedsTwoCells) {
    SetSLocale(kLanguageEnglish);
    TestApp();
    CMangaSystem& system = *AM()->System();
    system.frameMarginX = 4;
    system.frameMarginY = 7;
    system.frameMarginUnit = 1;
    TFormKomaDiv dialog(system);
    WhenDialogOpens<TFormKomaDiv>([](TFormKomaDiv* d) {
        EXPECT_EQ(d->windowTitle(), "Divide Frame");
        EXPECT_EQ(d->EditFrameMarginX->value(), 4);
        EXPECT_EQ(d->ComboBoxFrameMarginUnit->currentText(), "pixel");
        EXPECT_TRUE(d->BitBtnOk->isEnabled()) << "two rows by default";
        d->EditRow->setValue(1);
        EXPECT_FALSE(d->BitBtnOk->isEnabled());
        d->EditColumn->setValue(3);
        EXPECT_TRUE(d->BitBtnOk->isEnabled());
        d->EditFrameMarginY->setValue(9);
        d->BitBtnOk->click();
    });
    TPanelDivisionChoice choice;
    ASSERT_TRUE(dialog.Execute(choice));
    EXPECT_EQ(choice.rows, 1);
    EXPECT_EQ(choice.columns, 3);
    EXPECT_EQ(choice.marginX, L"4");
    EXPECT_EQ(choice.marginY, L"9");
    EXPECT_EQ(choice.unit, 1);

    // The next use keeps the gutter typed; "Initialize" goes back to the preferences.
    WhenDialogOpens<TFormKomaDiv>([](TFormKomaDiv* d) {
        EXPECT_EQ(d->EditFrameMarginY->value(), 9);
        d->ButtonInit->click();
        EXPECT_EQ(d->EditFrameMarginY->value(), 7);
        d->BitBtnCancel->click();
    });
    EXPECT_FALSE(dialog.Execute(choice));
}

} // namespace
} // namespace kiln
