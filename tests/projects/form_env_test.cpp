// The preferences dialog: which controls its rules grey and when OK stays off, driven as the
// preferences command shows it.
#include "app/projects/env_controls.h"
#include "app/projects/form_env.h"

#include "app/i18n/message_tables.h"
#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Each row fills a fresh TEnvControls, hands it to EnvEnabling and compares the flags that come
// back, with no dialog involved. In these rows the folder box and the width follow the thumbnail
// box alone, while the name box needs both ticks.
TEST(EnvEnablingTest, TheThumbnailOptionsFollowTheirBoxAndRefusedFolderNamesKeepOKOff) {
    struct TCase {
        const char* name;
        bool thumb, thumbFolder;
        const wchar_t* thumbName;
        bool backup;
        const wchar_t* backupName;
        bool folderEnabled, nameEnabled, ok, badThumbName;
    };
    // A thumbnail folder name counts against OK whenever its own box is ticked, greyed or not: the
    // third row has thumb off and thumbFolder on with "a:b", and expects OK off. The second row
    // has the same name with the folder box unticked, and OK stays on. The backup name matters
    // only while backups are on, as the last two rows show, and a bad one leaves
    // badThumbFolderName false.
    const TCase cases[] = {
        {"all good", true, true, L"_thumb_", true, L"_backup_", true, true, true, false},
        {"no folder asked", true, false, L"a:b", false, L"", true, false, true, false},
        {"greyed, still checked", false, true, L"a:b", false, L"", false, false, false, true},
        {"empty thumbnail folder", true, true, L"", false, L"", true, true, false, true},
        {"bad backup folder", false, false, L"", true, L"a:b", false, false, false, false},
        {"backups off", false, false, L"", false, L"a:b", false, false, true, false},
    };
    for (const TCase& c : cases) {
        TEnvControls controls;
        controls.thumbSave = c.thumb;
        controls.thumbFolder = c.thumbFolder;
        controls.thumbFolderName = c.thumbName;
        controls.autoBackup = c.backup;
        controls.autoBackupFolderName = c.backupName;
        const TEnvEnabling e = EnvEnabling(controls);
        EXPECT_EQ(e.thumbFolder, c.folderEnabled) << c.name;
        EXPECT_EQ(e.thumbWidth, c.folderEnabled) << c.name;
        EXPECT_EQ(e.thumbFolderName, c.nameEnabled) << c.name;
        EXPECT_EQ(e.autoBackupFolderName, c.backup) << c.name;
        EXPECT_EQ(e.ok, c.ok) << c.name;
        EXPECT_EQ(e.badThumbFolderName, c.badThumbName) << c.name;
    }
}

TEST(FormEnvTest, TheDialogGreysAsItsRulesSayAndHandsBackWhatWasTyped) {
    SetSLocale(kLanguageEnglish);
    // Qt needs its application object before the first widget is made, so this precedes the
    // dialog.
    TestApp();
    TFormEnv dialog;
    TEnvControls controls;
    controls.thumbSave = true;
    controls.thumbFolder = true;
    controls.thumbFolderName = L"_thumb_";
    controls.thumbWidth = L"256";
    controls.lockEditable = false;
    controls.rotationIndex = 2;
    // The first and last names differ from the defaults expected at the end, so the reset pressed
    // in the dialog shows in what is handed back.
    controls.groupNames = {L"x", L"y", L"z", L"u", L"v", L"w"};
    WhenDialogOpens<TFormEnv>([](TFormEnv* d) {
        EXPECT_EQ(d->windowTitle(), "Environment Settings");
        EXPECT_TRUE(d->EditFolderThumb->isEnabled());
        EXPECT_FALSE(d->CheckBoxLock->isEnabled()) << "a document is open";
        EXPECT_FALSE(d->LabelLockUser->isEnabled());
        EXPECT_EQ(d->ComboBoxRotDeg->currentText(), "30");
        d->CheckBoxThumb->click();
        EXPECT_FALSE(d->CheckBoxThumbFolder->isEnabled());
        EXPECT_FALSE(d->ComboBoxLong->isEnabled());
        EXPECT_FALSE(d->EditFolderThumb->isEnabled());
        // The thumbnail box must be ticked again first: Qt ignores click() on a disabled box, so
        // the folder box could not change the message.
        d->CheckBoxThumb->click();
        d->CheckBoxThumbFolder->click();
        EXPECT_EQ(d->StatusBar->currentMessage().toStdWString(), EnvStr(2));
        d->CheckBoxThumbFolder->click();
        EXPECT_EQ(d->StatusBar->currentMessage().toStdWString(), EnvStr(1));
        // Typed keys are added at the cursor, so the old name is cleared before the refused one
        // goes in.
        d->EditFolderThumb->clear();
        QTest::keyClicks(d->EditFolderThumb, QStringLiteral("a|b"));
        EXPECT_FALSE(d->BitBtnOk->isEnabled());
        EXPECT_EQ(d->StatusBar->currentMessage().toStdWString(), EnvStr(0));
        d->EditFolderThumb->clear();
        QTest::keyClicks(d->EditFolderThumb, QStringLiteral("thumbs"));
        // OK has to be on again here, or the click that ends this use would do nothing and the
        // dialog would stay open.
        EXPECT_TRUE(d->BitBtnOk->isEnabled());
        d->ComboBoxLong->setEditText(QStringLiteral("5000"));
        d->ButtonLabelInit->click();
        d->BitBtnOk->click();
    });
    ASSERT_TRUE(dialog.Execute(controls));
    EXPECT_EQ(controls.thumbFolderName, L"thumbs");
    EXPECT_EQ(controls.thumbWidth, L"5000");
    EXPECT_EQ(controls.groupNames[0], L"--");
    EXPECT_EQ(controls.groupNames[5], L"E");
    EXPECT_EQ(controls.rotationIndex, 2);

    // Cancel hands back nothing.
    WhenDialogOpens<TFormEnv>([](TFormEnv* d) {
        // Flips the box from whatever state it had, so a value handed back in spite of Cancel
        // would differ from the one saved below.
        d->CheckBoxAutoSave->click();
        d->BitBtnCancel->click();
    });
    const bool autoSave = controls.autoSave;
    EXPECT_FALSE(dialog.Execute(controls));
    EXPECT_EQ(controls.autoSave, autoSave);
}

} // namespace
} // namespace kiln
