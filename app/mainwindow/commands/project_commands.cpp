/*
 * Creates a new project from the menu command. Three steps can each end it early, in this order:
 * the new-project dialog, the file dialog and the check of the chosen folder. The project held by
 * the project window is written to only after the last of them, then saved, shown and added to the
 * recent files.
 */
#include "app/mainwindow/commands/project_commands.h"

#include "app/document/doc_host.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/main_dialogs.h"
#include "app/projects/form_new_project.h"
#include "app/projects/form_project.h"
#include "core/base/path_text.h"
#include "core/base/system_dialogs.h"
#include "core/commands/command_ids.h"
#include "platform/qt_paths.h"

#include <QFileDialog>

#include <filesystem>
#include <memory>

namespace kiln {

namespace {

constexpr int kProjectExists = 36;

std::wstring AskProjectPath(QWidget* owner) {
    const auto dialog = std::make_unique<QFileDialog>(owner);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(QStringLiteral("Tolvex+ project (*.wqms)"));
    // A name typed as "book" comes back as "book.wqms", the extension FolderHoldsProject looks for
    // later.
    dialog->setDefaultSuffix(QStringLiteral("wqms"));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
    return QtPathText(dialog->selectedFiles().first());
}

// A folder keeps one project: its pages are named by their numbers alone.
bool FolderHoldsProject(const std::filesystem::path& folder) {
    // With an error code, a folder that cannot be opened yields an empty range instead of an
    // exception and so counts as holding no project.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".wqms") return true;
    return false;
}

} // namespace

void CProjectCommands::Register(CCommandRegistry& registry) {
    TCommand command = Command(kActionFileProject, this, &CProjectCommands::ActionFileProjectExecute);
    command.enabled = [this] { return !m_shell.Dialogs().ProjectWindowShown(); };
    registry.Add(std::move(command));
}

void CProjectCommands::ActionFileProjectExecute() {
    TFormProject& window = m_shell.Dialogs().FormProject();
    TFormNewProject& dialog = window.FormNewProject();
    if (!dialog.AskNew()) return;
    const std::wstring path = AskProjectPath(window.parentWidget());
    if (path.empty()) return;
    // The whole folder is checked, so picking an existing project file to replace it is refused as
    // well.
    if (FolderHoldsProject(WidePath(path).parent_path())) {
        ShowDialog(MainStr(kProjectExists), DT_Warning, DB_OK);
        return;
    }
    CMangaProjectView& project = window.Project();
    dialog.Model().SetSetting(true, project);
    project.InitNombre();
    project.currentPage = 0;
    // Save takes no path, so projectPath has to be set before it.
    project.projectPath = path;
    project.Save();
    window.show();
    window.FormResize();
    m_shell.Host().files.AddRecent(path);
}

} // namespace kiln
