// COpenRoad: the recent files and folders and the open dialog. Every entry opens through
// OpenProject; a file that has gone stays listed, and choosing it says that it does not exist.
#include "app/mainwindow/open/open_road.h"

#include "app/document/doc_host.h"
#include "app/document/doc_paths.h"
#include "app/document/document.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/open/file_types.h"
#include "app/mainwindow/open/open_preview_pane.h"
#include "core/base/system_dialogs.h"
#include "core/control/main_config.h"
#include "platform/qt_paths.h"

#include <QFileDialog>

namespace kiln {

namespace {

// Tests the index against both the list's count and the entries really held, so it can be used as
// a subscript even if the two differ.
bool InRange(int index, const CMRU& list) {
    return index >= 0 && index < list.count && index < static_cast<int>(list.entries.size());
}

} // namespace

bool COpenRoad::OpenMRUFile(int index) {
    if (!InRange(index, m_recentFiles)) return false;
    // A copy, because a successful open adds the path to this same list and may shift its entries.
    const std::wstring path = m_recentFiles.entries[index];
    bool result = false;
    if (IsLoadableExt(LowerExt(path)))
        result = OpenProject(path, true, false);
    else
        ShowDialog(MainStr(20), DT_Information, DB_OK);
    // Runs after the open whether or not it succeeded, but not for an index out of range.
    AfterSelectMenu();
    return result;
}

bool COpenRoad::OpenMRUFolder(int index) {
    if (!InRange(index, m_recentFolders)) return false;
    const std::wstring folder = m_recentFolders.entries[index];
    AfterSelectMenu();
    return OpenProjectDialog(folder);
}

// Needs an active document as well as a valid entry; without either, the menu step is left out
// too.
bool COpenRoad::SaveMRUFolder(int index) {
    CDocument* document = m_windows.ActiveDocWindow();
    if (!InRange(index, m_recentFolders) || !document) return false;
    const std::wstring folder = m_recentFolders.entries[index];
    AfterSelectMenu();
    return document->SaveProjectFolder(folder);
}

bool COpenRoad::OpenProjectDialog(const std::wstring& folder) {
    QFileDialog dialog(m_dialogParent);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // Qt's own dialog, which has room for the picture of the file under the cursor.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Must follow the option above: the pane joins the layout that Qt's own dialog has.
    COpenPreviewPane::AddTo(dialog);
    const QStringList filters = QtNameFilters(OpenImageFilter());
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(
        OpenFilterFromSetting(m_host.window.Config().LastOpenIndex, static_cast<int>(filters.size()))));
    // With no folder given, the dialog keeps its own starting place.
    if (!folder.empty()) dialog.setDirectory(QtPathString(folder));
    if (dialog.exec() != QDialog::Accepted) return false;
    std::vector<std::wstring> files;
    for (const QString& file : dialog.selectedFiles()) files.push_back(kiln::QtPathText(file));
    // A filter that is not in the list gives -1, which OpenChosenFiles takes as nothing to
    // remember.
    return OpenChosenFiles(files, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
}

// The result is that of the last file alone: if the first opens and the second fails, it is false
// and the filter is not stored.
bool COpenRoad::OpenChosenFiles(const std::vector<std::wstring>& files, int filterIndex) {
    bool last = false;
    for (const std::wstring& file : files) last = OpenProject(file, true, false);
    if (last && filterIndex >= 0) m_host.window.Config().LastOpenIndex = OpenFilterSetting(filterIndex);
    return last;
}

// The file's folder is recorded along with it, which is what fills the folder menus.
void COpenRoad::AddRecent(const std::wstring& path) {
    m_recentFiles.Add(path);
    m_recentFolders.Add(FileDir(path));
}

} // namespace kiln
