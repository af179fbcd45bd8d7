/*
 * Builds Save As dialogs from MakeSaveAsSetup and checks what they offer and return. Two tests
 * inspect a dialog from NewSaveAsDialog without running it, reading its widgets through TypeBox
 * and ShownTypes. The last one runs ExecSaveAsDialog, with a callback queued beforehand to play
 * the user.
 */
#include "app/docwindow/save_as_file_dialog.h"

#include "base/test_files.h"
#include "platform/qt_test_app.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace kiln {
namespace {

// Finds the type list by the object name Qt gives it in its own widget dialog; a native dialog has
// no such child, and the result would be null.
QComboBox* TypeBox(QFileDialog& dialog) {
    return dialog.findChild<QComboBox*>("fileTypeCombo");
}

QStringList ShownTypes(QFileDialog& dialog) {
    QStringList shown;
    for (int i = 0; i < TypeBox(dialog)->count(); ++i) shown << TypeBox(dialog)->itemText(i);
    return shown;
}

TEST(SaveAsFileDialogTest, TheDocumentsTypeNameAndFolderComeFirst) {
    TestApp();
    test::TempFolder folder;
    const std::unique_ptr<QFileDialog> dialog(NewSaveAsDialog(
        nullptr, MakeSaveAsSetup((folder / "p01.tiff").wstring(), folder.path().wstring(), L"")));
    EXPECT_EQ(ShownTypes(*dialog),
              (QStringList{"Tolvex+ (*.wqm)", "Tolvex+ (*.wqd+.wqdbin)", "PSD (*.psd)", "PNG (*.png)",
                           "BMP (*.bmp)", "JPEG (*.jpg)", "TIFF (*.tif)"}));
    // The .tiff extension selects the TIFF entry, last of seven at index 6, and the suffix becomes
    // that entry's "tif".
    EXPECT_EQ(TypeBox(*dialog)->currentIndex(), 6);
    // Canonical paths resolve symbolic links, so two spellings of the same temporary folder
    // compare equal.
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(),
              QDir(QString::fromStdString(folder.path())).canonicalPath());
    EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), "p01");
    EXPECT_EQ(dialog->defaultSuffix(), "tif");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    // The added extension follows the type the user picks: the box says so with both signals.
    TypeBox(*dialog)->setCurrentIndex(3);
    // QComboBox emits these signals only for a user's choice, not for setCurrentIndex, so the test
    // sends them itself.
    emit TypeBox(*dialog)->activated(3);
    emit TypeBox(*dialog)->textActivated(TypeBox(*dialog)->itemText(3));
    EXPECT_EQ(dialog->defaultSuffix(), "png");
}

TEST(SaveAsFileDialogTest, AnUntitledPageStartsWhereTheLastFileWasSaved) {
    TestApp();
    test::TempFolder folder;
    // Only the folder of old.png is used: the type stays at index 0 with suffix "wqm", not PNG.
    const std::unique_ptr<QFileDialog> dialog(
        NewSaveAsDialog(nullptr, MakeSaveAsSetup(L"Untitled", L"", (folder / "old.png").wstring())));
    EXPECT_EQ(TypeBox(*dialog)->currentIndex(), 0);
    EXPECT_EQ(dialog->defaultSuffix(), "wqm");
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(),
              QDir(QString::fromStdString(folder.path())).canonicalPath());
    EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), "Untitled");
}

TEST(SaveAsFileDialogTest, ATypedNameTakesTheTypesExtensionAndDismissingChoosesNothing) {
    TestApp();
    test::TempFolder folder;
    const TSaveAsDialogSetup setup = MakeSaveAsSetup(L"Untitled", folder.path().wstring(), L"");
    // Must be queued before ExecSaveAsDialog, which does not return until the dialog closes.
    WhenDialogOpens<QFileDialog>([](QFileDialog* dialog) {
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("page");
        // Save pressed: the dialog's own accept, reached through QDialog where it is public.
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(ExecSaveAsDialog(nullptr, setup), (folder / "page.wqm").wstring());
    WhenDialogOpens<QFileDialog>([](QFileDialog* dialog) {
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("page.png");
        // Save pressed: the dialog's own accept, reached through QDialog where it is public.
        static_cast<QDialog*>(dialog)->accept();
    });
    // A typed extension wins over the selected type: "page" became page.wqm, but "page.png" stays
    // as it is.
    EXPECT_EQ(ExecSaveAsDialog(nullptr, setup), (folder / "page.png").wstring());
    WhenDialogOpens<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(ExecSaveAsDialog(nullptr, setup), L"");
}

} // namespace
} // namespace kiln
