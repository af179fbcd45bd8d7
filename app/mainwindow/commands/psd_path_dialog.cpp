/*
 * Asks where to save a PSD, starting from no particular folder while the document is still
 * untitled.
 */
#include "app/mainwindow/commands/psd_path_dialog.h"

#include "app/document/doc_paths.h"
#include "app/widgets/save_path_dialog.h"

namespace kiln {

std::wstring AskPsdPath(const std::wstring& documentPath) {
    const std::wstring folder = documentPath == kUntitled ? std::wstring() : FileDir(documentPath);
    return AskSavePath(QStringLiteral("PSD (*.psd)"), QStringLiteral("psd"), folder);
}

} // namespace kiln
