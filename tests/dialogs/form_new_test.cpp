/*
 * Exercises the new document dialog through its widgets: typed sizes, the template tab, the
 * background colour, presets and profile loading. A script queued with WhenDialogOpens acts inside
 * AskNewDocument, which returns a request whose kind is BlankPage after OK and Nothing after
 * Cancel. The same form object outlives each showing, so its preset list can be checked afterwards
 * and grows from one showing to the next. Message texts come from the English tables, so the
 * language is set before the form is built.
 */
#include "app/dialogs/form_new.h"

#include "app/i18n/message_tables.h"
#include "app/widgets/bitmap_box.h"
#include "base/test_files.h"
#include "core/base/config_file.h"
#include "core/engine/color_profiles.h"
#include "core/engine/manga_engine_cms.h"
#include "core/text/language_index.h"
#include "platform/qt_test_app.h"
#include "recording_services.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

class FormNew : public ::testing::Test {
protected:
    FormNew() { std::filesystem::create_directories(templates); }

    // Made first: the dialogs below need the application.
    QApplication& app = TestApp();
    // English before the dialog fills its lists.
    bool english = (SetSLocale(kLanguageEnglish), true);
    CRecordingServices services;
    test::TempFolder folder;
    // Depends on folder above and is handed to form below, so these members must keep their order.
    std::filesystem::path templates = folder / "template";
    CColorProfiles profiles;
    CConfigFile config;
    TFormNew form{profiles, templates, config, folder / "style.xml"};
};

TEST_F(FormNew, TypingKeepsTheSizeUntilItIsANumber) {
    TNewDocumentRequest request;
    WhenDialogOpens<TFormNew>([](TFormNew* dialog) {
        EXPECT_EQ(dialog->focusWidget(), dialog->EditWidth);
        // setCurrentIndex moves the list alone; the handler is called by hand to apply the format.
        // Entry 9 is 21 x 29.7 cm, and at 600 dpi 21 / 2.54 * 600 = 4960.6, shown as 4961.
        dialog->ComboBoxType->setCurrentIndex(9);
        dialog->ComboBoxTypeSelect(9);
        EXPECT_EQ(dialog->StatusBar->currentMessage(), QStringLiteral("4961 * 7016 pixel"));
        EXPECT_EQ(dialog->ComboBoxX->currentText(), QStringLiteral("cm"));
        EXPECT_EQ(dialog->EditHeight->text(), QStringLiteral("29.7"));
        dialog->EditWidth->selectAll();
        QTest::keyClicks(dialog->EditWidth, QStringLiteral("abc"));
        EXPECT_EQ(dialog->EditWidth->text(), QStringLiteral("abc"));
        // Any edit of a side detaches the size from the named format, while the last valid size
        // stays in the status line.
        EXPECT_EQ(dialog->ComboBoxType->currentIndex(), -1);
        EXPECT_EQ(dialog->StatusBar->currentMessage(), QStringLiteral("4961 * 7016 pixel"));
        // No page can be made of it: OK waits for a number.
        EXPECT_FALSE(dialog->BitBtnOk->isEnabled());
        dialog->EditWidth->selectAll();
        // Still in centimetres: 10 / 2.54 * 600 = 2362.2, so 2362 pixels, with the height
        // untouched.
        QTest::keyClicks(dialog->EditWidth, QStringLiteral("10"));
        EXPECT_TRUE(dialog->BitBtnOk->isEnabled());
        EXPECT_EQ(dialog->StatusBar->currentMessage(), QStringLiteral("2362 * 7016 pixel"));
        dialog->BitBtnOk->click();
    });
    request = form.AskNewDocument();
    ASSERT_EQ(request.kind, TNewDocumentRequest::BlankPage);
    EXPECT_EQ(request.page.width, 2362);
    // -1 means no format: typing the width dropped the one chosen before.
    EXPECT_EQ(request.page.comicTemplate, -1);
    // OK also stored the accepted size as a preset, in the unit it was typed in.
    ASSERT_EQ(form.ListBoxStyle->count(), 1);
    EXPECT_EQ(form.ListBoxStyle->item(0)->text(), QStringLiteral("10.00 cm * 29.70 cm (600 dpi)"));
}

// The fixture creates the template folder but puts nothing in it, so the template tab can offer no
// choice. Going back to the first tab must enable OK and the profile lists again.
TEST_F(FormNew, AnEmptyTemplateFolderLeavesNothingToTake) {
    WhenDialogOpens<TFormNew>([](TFormNew* dialog) {
        dialog->PageControl->setCurrentIndex(1);
        EXPECT_FALSE(dialog->BitBtnOk->isEnabled());
        EXPECT_FALSE(dialog->GroupBoxRGB->isEnabled());
        EXPECT_EQ(dialog->StatusBar->currentMessage(), QString::fromStdWString(NewStr(6)));
        dialog->PageControl->setCurrentIndex(0);
        EXPECT_TRUE(dialog->BitBtnOk->isEnabled());
        EXPECT_TRUE(dialog->ComboBoxProfileRGB->isEnabled());
        dialog->BitBtnCancel->click();
    });
    EXPECT_EQ(form.AskNewDocument().kind, TNewDocumentRequest::Nothing);
}

TEST_F(FormNew, AChosenColourMakesTheBackgroundThatColour) {
    services.chooseColor = true;
    services.chosenColour = 0x00336699; // 0x00BBGGRR
    QTest::mouseClick(form.PaintBoxColor, Qt::LeftButton);
    EXPECT_EQ(form.ComboBoxAlpha->currentIndex(), 1);
    // TBpp32 lists blue, green, red, alpha, whereas the picker's value has red in its lowest byte:
    // 0x99 is red, 0x66 green and 0x33 blue. Alpha becomes 255.
    EXPECT_EQ(form.Model().background, (TBpp32{0x33, 0x66, 0x99, 255}));
}

TEST_F(FormNew, DeleteKeyRemovesTheSelectedPreset) {
    for (const char* width : {"100", "200"}) {
        WhenDialogOpens<TFormNew>([width](TFormNew* dialog) {
            dialog->EditWidth->setText(QLatin1String(width));
            // setText sends no key event, so the key-up handler that reads the width is called
            // directly.
            dialog->EditWidthKeyUp(QLatin1String(width));
            dialog->BitBtnOk->click();
        });
        ASSERT_EQ(form.AskNewDocument().kind, TNewDocumentRequest::BlankPage);
    }
    ASSERT_EQ(form.ListBoxStyle->count(), 2);
    // Newest presets come first: row 0 is 200 and row 1 is 100. Deleting row 1 must therefore
    // leave the 200 line.
    form.ListBoxStyle->setCurrentRow(1);
    EXPECT_TRUE(form.ButtonDelete->isEnabled());
    EXPECT_EQ(form.EditWidth->text(), QStringLiteral("100"));
    QTest::keyClick(form.ListBoxStyle, Qt::Key_Delete);
    ASSERT_EQ(form.ListBoxStyle->count(), 1);
    EXPECT_EQ(form.ListBoxStyle->item(0)->text(), QStringLiteral("200 pixel * 2000 pixel (600 dpi)"));
    EXPECT_FALSE(form.ButtonDelete->isEnabled());
}

TEST_F(FormNew, AProfileFileGoneIsNamedWhenThePageIsMade) {
    const std::filesystem::path gone = folder / "gone.icc";
    // Set on the model directly, since this file was never created and no list has to offer it.
    form.Model().rgbProfile = gone;
    CMangaEngineCMS cms;
    EXPECT_FALSE(form.ApplyProfile(&cms));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], MainStr(34) + L"\n\n" + gone.wstring());
}

} // namespace
} // namespace kiln
