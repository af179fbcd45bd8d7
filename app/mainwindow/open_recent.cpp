// TMainForm: the recent files and folders and the open dialog. Every entry opens through
// OpenProject; a file that has gone stays listed, and choosing it says that it does not exist.
#include "app/mainwindow/main_form.h"

#include "app/docwindow/doc_paths.h"
#include "app/docwindow/mdi_child.h"
#include "app/mainwindow/file_types.h"
#include "core/base/system_dialogs.h"
#include "platform/qt_paths.h"

#include <QAction>
#include <QFileDialog>

namespace {

// An index must lie below both the list's count and its real number of entries; with a count of 3,
// index 3 is refused.
bool InRange(int index, const kiln::CMRU& list) {
    return index >= 0 && index < list.count && index < static_cast<int>(list.entries.size());
}

} // namespace

// Item n of each recent submenu stands for entry n of its list; the File menu writes their
// captions and shows them when it opens.
void TMainForm::BindRecentItems() {
    // Items are found by object name, such as "ReOpenItem0", and a name the form lacks is skipped.
    // Each call adds a connection, so a second call would make every choice run twice.
    const auto bind = [this](const QString& prefix, int count, bool (TMainForm::*routine)(int)) {
        for (int i = 0; i < count; ++i)
            if (auto* item = findChild<QAction*>(prefix + QString::number(i))) {
                item->setEnabled(true);
                connect(item, &QAction::triggered, this, [this, routine, i] { (this->*routine)(i); });
            }
    };
    bind(QStringLiteral("ReOpenItem"), kiln::kRecentFileCapacity, &TMainForm::OpenMRUFile);
    bind(QStringLiteral("ReOpenFolder"), kiln::kRecentFolderCapacity, &TMainForm::OpenMRUFolder);
    bind(QStringLiteral("ReSaveFolder"), kiln::kRecentFolderCapacity, &TMainForm::SaveMRUFolder);
}

// The path is copied because OpenProject may reorder the list while it is still in use. The
// after-menu step also runs for a refused type or a failed open, but not for an index out of
// range.
bool TMainForm::OpenMRUFile(int index) {
    if (!InRange(index, m_recentFiles)) return false;
    const std::wstring path = m_recentFiles.entries[index];
    bool result = false;
    if (kiln::IsLoadableExt(kiln::LowerExt(path)))
        result = OpenProject(path, true, false);
    else
        kiln::ShowDialog(Str(20), kiln::DT_Information, kiln::DB_OK);
    AfterSelectMenu();
    return result;
}

bool TMainForm::OpenMRUFolder(int index) {
    if (!InRange(index, m_recentFolders)) return false;
    // Copied before AfterSelectMenu runs, so a change to the list there cannot alter the folder
    // the dialog starts in.
    const std::wstring folder = m_recentFolders.entries[index];
    AfterSelectMenu();
    return OpenProjectDialog(folder);
}

// Needs an active document as well as a valid entry; without either nothing happens and the
// after-menu step is not run.
bool TMainForm::SaveMRUFolder(int index) {
    auto* document = ActiveChild();
    if (!InRange(index, m_recentFolders) || !document) return false;
    const std::wstring folder = m_recentFolders.entries[index];
    AfterSelectMenu();
    return document->Saver().SaveProjectFolder(folder);
}

bool TMainForm::OpenProjectDialog(const std::wstring& folder) {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    const QStringList filters = kiln::QtNameFilters(kiln::OpenImageFilter());
    dialog.setNameFilters(filters);
    // A stored index outside the present filters is ignored, and the dialog keeps its own first
    // choice.
    const int startIndex = m_config.LastOpenIndex;
    if (startIndex >= 0 && startIndex < filters.size()) dialog.selectNameFilter(filters[startIndex]);
    if (!folder.empty()) dialog.setDirectory(kiln::QtPathString(folder));
    if (dialog.exec() != QDialog::Accepted) return false;
    std::vector<std::wstring> files;
    for (const QString& file : dialog.selectedFiles()) files.push_back(kiln::QtPathText(file));
    // A filter that is not found gives -1, which OpenChosenFiles does not store.
    return OpenChosenFiles(files, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
}

// An empty list answers false and leaves LastOpenIndex as it was.
bool TMainForm::OpenChosenFiles(const std::vector<std::wstring>& files, int filterIndex) {
    bool last = false;
    for (const std::wstring& file : files) last = OpenProject(file, true, false);
    if (last && filterIndex >= 0) m_config.LastOpenIndex = filterIndex;
    return last;
}

void TMainForm::ActionFileOpenExecute() {
    OpenProjectDialog(kiln::FileDir(m_config.LastOpenFile));
}
