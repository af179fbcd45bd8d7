/*
 * Sets up a modal save dialog, runs it and converts the chosen path to wide text.
 */
#include "app/widgets/save_path_dialog.h"

#include "platform/qt_paths.h"

#include <QApplication>
#include <QFileDialog>

namespace kiln {

std::wstring AskSavePath(const QString& nameFilter, const QString& suffix, const std::wstring& folder) {
    // The active window as parent keeps the dialog above the window the user is working in.
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(nameFilter);
    dialog.setDefaultSuffix(suffix);
    if (!folder.empty()) dialog.setDirectory(QtPathString(folder));
    // An accepted dialog without a file counts as dismissed, so first() is never called on an
    // empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return QtPathText(dialog.selectedFiles().first());
}

} // namespace kiln
