// The name dialog offscreen, answered as an artist would.
#include "app/projects/form_name.h"

#include "core/text/language_index.h"
#include "platform/qt_test_app.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace kiln {
namespace {

class NameDialog : public ::testing::Test {
protected:
    // The application member is initialised before this body runs, and each test makes its dialog
    // only afterwards, with English already chosen.
    NameDialog() { SetSLocale(kLanguageEnglish); }
    QApplication& app = TestApp();
};

TEST_F(NameDialog, ThePresetIsSelectedSoTypingReplacesIt) {
    TFormName dialog;
    WhenDialogOpens<TFormName>([](TFormName* d) {
        EXPECT_EQ(d->windowTitle(), "Specify Name");
        // Nothing is selected or cleared here: the result is "Inks" alone only if the dialog
        // opened with the whole preset selected.
        QTest::keyClicks(d->EditName, "Inks");
        QTest::keyClick(d->EditName, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.AskName(L"Group"), std::optional<std::wstring>(L"Inks"));
}

TEST_F(NameDialog, AnEmptiedBoxGivesTheEmptyNameAndCancelNone) {
    TFormName dialog;
    WhenDialogOpens<TFormName>([](TFormName* d) {
        // One Delete empties the box because it removes the selected preset.
        QTest::keyClick(d->EditName, Qt::Key_Delete);
        QTest::mouseClick(d->BitBtnOk, Qt::LeftButton);
    });
    // An empty name is still an answer, an optional holding L"", and must stay distinct from the
    // nullopt that Cancel gives.
    EXPECT_EQ(dialog.AskName(L"Group"), std::optional<std::wstring>(L""));
    WhenDialogOpens<TFormName>([](TFormName* d) { QTest::mouseClick(d->BitBtnCancel, Qt::LeftButton); });
    EXPECT_EQ(dialog.AskName(L"Folder"), std::nullopt);
}

} // namespace
} // namespace kiln
