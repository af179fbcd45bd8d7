// The file option dialogs as the artist sees them: the widgets follow their rules, and exec
// hands back what OK or Cancel means.
#include "app/dialogs/form_export.h"
#include "app/dialogs/form_psd_option.h"
#include "app/dialogs/form_rasterize_option.h"

#include "core/base/config_file.h"
#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

// Qt needs its application object before the first widget is made, so the constructor sees to that
// before a test creates a form. The language is fixed because the tests compare English text, and
// each test gets a settings object of its own, so stored choices do not leak from one to the next.
class FileOptionForms : public ::testing::Test {
protected:
    FileOptionForms() {
        TestApp();
        SetSLocale(kLanguageEnglish);
    }
    CConfigFile config;
};

TEST_F(FileOptionForms, JpegQualityTurnsRedBelowEighty) {
    TFormExport form;
    ASSERT_TRUE(form.Prepare(false, false, 80));
    EXPECT_FALSE(form.CheckBoxAlpha->isEnabled());
    // Setting the slider from code has to update the label just as a drag would, with no further
    // call to the form.
    form.TrackBarJpeg->setValue(75);
    EXPECT_EQ(form.LabelJpegValue->text(), QStringLiteral("75%"));
    EXPECT_EQ(form.LabelJpegValue->palette().color(QPalette::WindowText), QColor(Qt::red));
    form.TrackBarJpeg->setValue(80);
    // Exactly 80 no longer counts as low. The colour is compared with the form's own text colour
    // and not with black, so the test holds under any desktop theme.
    EXPECT_EQ(form.LabelJpegValue->text(), QStringLiteral("80%"));
    EXPECT_EQ(form.LabelJpegValue->palette().color(QPalette::WindowText),
              form.palette().color(QPalette::WindowText));
}

TEST_F(FileOptionForms, ExportAsksOnlyWithAChoiceAndHonoursCancel) {
    TFormExport form;
    bool alpha = false;
    int quality = 0;
    // BMP and TIFF: nothing to ask, the save goes on.
    EXPECT_TRUE(form.ExportDialog(100, 50, false, &alpha, &quality));

    quality = 80;
    // Set up before the call, because ExportDialog does not return until the dialog is closed. The
    // steps run while it is open and must end with a button, or the test would hang.
    WhenDialogOpens<TFormExport>([](TFormExport* dialog) {
        EXPECT_EQ(dialog->StatusBar->currentMessage(), QStringLiteral("100 * 50 (32bpp)"));
        dialog->TrackBarJpeg->setValue(65);
        dialog->BitBtnOk->click();
    });
    EXPECT_TRUE(form.ExportDialog(100, 50, false, &alpha, &quality));
    EXPECT_EQ(quality, 65);

    WhenDialogOpens<TFormExport>([](TFormExport* dialog) {
        dialog->CheckBoxAlpha->click();
        dialog->BitBtnCancel->click();
    });
    EXPECT_FALSE(form.ExportDialog(100, 50, true, &alpha, &quality));
    // The box was ticked before Cancel, yet the caller's value stays as it was: only OK writes the
    // choices back.
    EXPECT_FALSE(alpha);
}

TEST_F(FileOptionForms, MergeBoxDrivesDepthAndText) {
    TFormPSDOption form(config);
    // This page leaves nothing to decide about merging, so the box is greyed but stays ticked. The
    // next one, with 3 in place of 1, lets the box be changed.
    form.PrepareForPage({1, 32, false, false});
    EXPECT_FALSE(form.CheckBoxCombine->isEnabled());
    EXPECT_TRUE(form.CheckBoxCombine->isChecked());
    EXPECT_FALSE(form.GroupBoxRange->isEnabled());

    form.PrepareForPage({3, 8, false, false});
    ASSERT_TRUE(form.CheckBoxCombine->isEnabled());
    // Unticks the box, which greys the depth and text choices; the second click below brings them
    // back.
    form.CheckBoxCombine->click();
    EXPECT_FALSE(form.ComboBoxBpp->isEnabled());
    EXPECT_FALSE(form.LabelDepth->isEnabled());
    EXPECT_FALSE(form.CheckBoxIgnoreText->isEnabled());
    // A greyed list can still be set from code. The entry chosen now must still be there once the
    // box is ticked again.
    form.ComboBoxBpp->setCurrentIndex(0);
    form.CheckBoxCombine->click();
    EXPECT_TRUE(form.ComboBoxBpp->isEnabled());
    EXPECT_TRUE(form.CheckBoxIgnoreText->isEnabled());
    EXPECT_EQ(form.ComboBoxBpp->currentText(), QStringLiteral("8bpp (Grayscale)"));
}

TEST_F(FileOptionForms, MergeTickSurvivesTheSettings) {
    {
        // The inner block destroys this form before another reads the settings, so the tick can
        // only travel through config.
        TFormPSDOption form(config);
        form.CheckBoxCombine->click();
        form.SaveConfig();
    }
    // Starts as the opposite of the expected value, so the false checked below must have been read
    // from the settings.
    bool stored = true;
    ASSERT_TRUE(ConfigGetBool(config, "PSDOptionWindow", "LayerCombine", stored));
    EXPECT_FALSE(stored);
    TFormPSDOption again(config);
    EXPECT_FALSE(again.CheckBoxCombine->isChecked());
}

TEST_F(FileOptionForms, ProjectExportReadsTheRange) {
    TFormPSDOption form(config);
    TPSDOptionChoice choice;
    WhenDialogOpens<TFormPSDOption>([](TFormPSDOption* dialog) {
        EXPECT_FALSE(dialog->CheckBoxCombine->isEnabled());
        // The range given to AskForProject, 2 to 9, becomes the limits of the two number boxes.
        EXPECT_EQ(dialog->UpDownBegin->minimum(), 2);
        EXPECT_EQ(dialog->UpDownTo->maximum(), 9);
        dialog->UpDownBegin->setValue(4);
        dialog->BitBtnOk->click();
    });
    ASSERT_TRUE(form.AskForProject(2, 9, &choice));
    EXPECT_EQ(choice.begin, 4);
    // Only the beginning was moved, so the end keeps its starting value, the last page of the
    // range.
    EXPECT_EQ(choice.end, 9);
    EXPECT_EQ(choice.depth, 8);
}

TEST_F(FileOptionForms, RasterizeSizeIsStoredOnCancelButNotWhenNoNumber) {
    TFormRasterizeOption form(config);
    EXPECT_FALSE(form.GroupBox->isEnabled());
    form.CheckBoxResize->click();
    EXPECT_TRUE(form.EditWidth->isEnabled());
    // The width takes digits only.
    form.EditWidth->clear();
    // Typed key by key, since a line edit applies its input rules to typing but not to setText:
    // the letters of "7a0b0" are dropped and 700 is left.
    QTest::keyClicks(form.EditWidth, QStringLiteral("7a0b0"));
    EXPECT_EQ(form.EditWidth->text(), QStringLiteral("700"));

    TRasterizeChoice choice;
    WhenDialogOpens<TFormRasterizeOption>([](TFormRasterizeOption* dialog) {
        dialog->EditHeight->setText(QStringLiteral("300"));
        dialog->BitBtnCancel->click();
    });
    // Cancel turns the choice down, but the size typed is stored all the same: 700 from the keys
    // above and 300 from the dialog.
    EXPECT_FALSE(form.AskForPage({1, 32, false, false}, &choice));
    int width = 0, height = 0;
    ConfigGetNum(config, "RasterizeOption", "Width", width);
    ConfigGetNum(config, "RasterizeOption", "Height", height);
    EXPECT_EQ(width, 700);
    EXPECT_EQ(height, 300);

    WhenDialogOpens<TFormRasterizeOption>([](TFormRasterizeOption* dialog) {
        dialog->EditWidth->setText(QStringLiteral("900"));
        // Set from code, this gets past the rules for typing and leaves a height that is not a
        // number.
        dialog->EditHeight->setText(QStringLiteral("tall"));
        dialog->BitBtnOk->click();
    });
    ASSERT_TRUE(form.AskForPage({1, 32, false, false}, &choice));
    ConfigGetNum(config, "RasterizeOption", "Width", width);
    // One bad field keeps both from being stored: the 900 is a good width, but it came with
    // "tall", so the settings still say 700 and the choice is filled from them.
    EXPECT_EQ(width, 700);
    EXPECT_TRUE(choice.resize);
    EXPECT_EQ(choice.width, 700);
}

} // namespace
} // namespace kiln
