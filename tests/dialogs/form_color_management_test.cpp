/*
 * Drives the colour management dialog against a real CMS engine and checks labels, enabled boxes,
 * warnings and the repaint count. Some tests attach the engine with SetControl and call the
 * handlers directly. Others queue a script with WhenDialogOpens and then run EditPage, which
 * answers true for OK and false for Cancel. The callback set in the fixture counts repaints, and
 * the recording services collect the messages.
 */
#include "app/dialogs/form_color_management.h"

#include "app/i18n/message_tables.h"
#include "core/engine/manga_engine_cms.h"
#include "core/text/language_index.h"
#include "icc_fixtures.h"
#include "platform/qt_test_app.h"
#include "recording_services.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::OpenSlot;

class FormColorManagement : public ::testing::Test {
protected:
    // The body runs after the member initialisers, so form already exists and repaints is already
    // 0.
    FormColorManagement() {
        form.SetPageChanged([this] { ++repaints; });
    }

    // Made first: the dialogs below need the application.
    QApplication& app = TestApp();
    // The comma expression runs SetSLocale during member initialisation, ahead of form; the bool
    // is there just to give the call a place in that order.
    bool english = (SetSLocale(kLanguageEnglish), true);
    CRecordingServices services;
    test::IccFolders folders;
    TFormColorManagement form{folders.Folders()};
    CMangaEngineCMS cms;
    int repaints = 0;
};

TEST_F(FormColorManagement, RemovingTheRGBProfileDisablesManagement) {
    OpenSlot(cms, CMangaEngineCMS::kSlotDisp, test::kSystemAdobeRGB);
    OpenSlot(cms, CMangaEngineCMS::kSlotRGB, test::kSystemSRGB);
    form.SetControl(&cms);
    EXPECT_TRUE(form.CheckBoxColorProfile->isEnabled());
    // The entry's text is asserted first, so the selection below is sure to hit the removing entry
    // and not a profile.
    ASSERT_EQ(form.ComboBoxRGB->itemText(1), QStringLiteral("* Remove Profile"));
    form.ComboBoxRGB->setCurrentIndex(1);
    form.ComboBoxRGBSelect(1);
    EXPECT_EQ(form.LabelRGB->text(), QStringLiteral("-----"));
    EXPECT_FALSE(form.CheckBoxColorProfile->isEnabled());
    // Removing is an action, not a lasting choice: the list goes back to entry 0.
    EXPECT_EQ(form.ComboBoxRGB->currentIndex(), 0);
    EXPECT_EQ(repaints, 1);
}

TEST_F(FormColorManagement, ACMYKFileForRGBIsRefusedWithAWarning) {
    OpenSlot(cms, CMangaEngineCMS::kSlotRGB, test::kSystemSRGB);
    form.SetControl(&cms);
    const QString label = form.LabelRGB->text();
    form.ImportRGB(QString::fromStdString(test::kSystemCMYK.string()));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], ColorManagementStr(13));
    EXPECT_EQ(form.LabelRGB->text(), label);
    EXPECT_EQ(repaints, 0);
}

TEST_F(FormColorManagement, WithoutDisplayProfileEveryShowingWarns) {
    // Two rounds show that the warning comes again at each opening: one message after the first,
    // two after the second.
    for (int showing = 1; showing <= 2; ++showing) {
        WhenDialogOpens<TFormColorManagement>([](TFormColorManagement* dialog) {
            EXPECT_FALSE(dialog->CheckBoxColorProfile->isEnabled());
            EXPECT_FALSE(dialog->CheckBoxColorProfile->isChecked());
            EXPECT_FALSE(dialog->CheckBoxCMYK->isEnabled());
            dialog->BitBtnOk->click();
        });
        EXPECT_TRUE(form.EditPage(&cms));
        ASSERT_EQ(services.messages.size(), size_t(showing));
        EXPECT_EQ(services.messages.back(), ColorManagementStr(15));
    }
}

TEST_F(FormColorManagement, CancelPutsThePageBack) {
    OpenSlot(cms, CMangaEngineCMS::kSlotDisp, test::kSystemAdobeRGB);
    OpenSlot(cms, CMangaEngineCMS::kSlotRGB, test::kSystemSRGB);
    const std::string rgb = cms.ProfileNameRGB();
    // Five changes repaint here: management on, CMYK profile, soft proof, intent and RGB import.
    // The restore adds the sixth. The CMYK profile comes before the soft-proof click because Qt
    // ignores click() on a disabled box.
    WhenDialogOpens<TFormColorManagement>([](TFormColorManagement* dialog) {
        dialog->CheckBoxColorProfile->click();
        dialog->ComboBoxCMYKSelect(2);
        dialog->CheckBoxCMYK->click();
        dialog->ComboBoxIntentSelect(3);
        dialog->ImportRGB(QString::fromStdString(test::kSystemAdobeRGB.string()));
        dialog->BitBtnCancel->click();
    });
    EXPECT_FALSE(form.EditPage(&cms));
    EXPECT_FALSE(cms.Enabled());
    EXPECT_FALSE(cms.CMYKSoftProof());
    EXPECT_FALSE(cms.HasProfileCMYK());
    EXPECT_EQ(cms.Intent(), 0);
    EXPECT_EQ(cms.ProfileNameRGB(), rgb);
    // Every live change repainted, and so did the restore.
    EXPECT_EQ(repaints, 6);
}

} // namespace
} // namespace kiln
