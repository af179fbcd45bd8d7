#include "app/mainwindow/commands/psd_path_dialog.h"

#include "app/docwindow/doc_paths.h"
#include "platform/qt_paths.h"

#include <QApplication>
#include <QFileDialog>

namespace kiln {

std::wstring AskPsdPath(const std::wstring& documentPath) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PSD (*.psd)"));
    dialog.setDefaultSuffix(QStringLiteral("psd"));
    const std::wstring folder = documentPath == kUntitled ? std::wstring() : FileDir(documentPath);
    if (!folder.empty()) dialog.setDirectory(QtPathString(folder));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return QtPathText(dialog.selectedFiles().first());
}

} // namespace kiln
