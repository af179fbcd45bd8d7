/*
 * Turns File menu choices into calls on the shell: opening goes through the open road, saving
 * through the active document, and closing and quitting through the shell itself. Register ties
 * each method to its command and gives the three recent submenus captions that are worked out from
 * the lists when asked for. New is the one command with real branching, as it opens a template or
 * creates a blank page and then refreshes the shell whichever way the dialog ended.
 */
#include "app/mainwindow/commands/file_commands.h"

#include "app/dialogs/form_new.h"
#include "app/document/doc_host.h"
#include "app/document/doc_paths.h"
#include "app/document/document.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/main_dialogs.h"
#include "app/mainwindow/menus/main_menu_table.h"
#include "app/mainwindow/open/open_road.h"
#include "core/commands/command_ids.h"
#include "core/control/main_config.h"
#include "core/engine/manga_engine.h"
#include "core/image/memory_warning.h"

namespace kiln {

void CFileCommands::Register(CCommandRegistry& registry) {
    registry.Add(Command(kActionFileNew, this, &CFileCommands::ActionFileNewExecute));
    registry.Add(Command(kActionFileOpen, this, &CFileCommands::ActionFileOpenExecute));
    registry.Add(Command(kActionFileSave, this, &CFileCommands::ActionFileSaveExecute));
    registry.Add(Command(kActionFileSaveAs, this, &CFileCommands::ActionFileSaveAsExecute));
    registry.Add(Command(kActionFileClose, this, &CFileCommands::ActionFileCloseExecute));
    registry.Add(Command(kActionFileShortcut, this, &CFileCommands::ActionFileShortcutExecute));
    registry.Add(Command(kActionFileQuit, this, &CFileCommands::ActionFileQuitExecute));
    TCommand files = Command(kOpenMRUFile, this, &CFileCommands::OpenMRUFile, 0);
    // The list is looked up at each call, so a caption follows changes made after registration.
    // The lambda keeps this, so the object has to live as long as the registered command may be
    // asked.
    files.entryCaption = [this](int index) {
        return RecentEntryCaption(m_shell.OpenRoad().RecentFiles(), index);
    };
    registry.Add(std::move(files));
    TCommand folders = Command(kOpenMRUFolder, this, &CFileCommands::OpenMRUFolder, 0);
    folders.entryCaption = [this](int index) {
        return RecentEntryCaption(m_shell.OpenRoad().RecentFolders(), index);
    };
    TCommand saveTo = Command(kSaveMRUFolder, this, &CFileCommands::SaveMRUFolder, 0);
    // Copied while folders still holds its function; the next line moves folders into the
    // registry, and a copy taken after that could come out empty.
    saveTo.entryCaption = folders.entryCaption;
    registry.Add(std::move(folders));
    // Saving into a recent folder needs a page to save, whereas the two opening submenus get no
    // such condition here.
    saveTo.enabled = [this] { return m_shell.ActiveDocument() != nullptr; };
    registry.Add(std::move(saveTo));
    m_render.Register(registry);
}

void CFileCommands::ActionFileNewExecute() {
    TFormNew& dialog = m_shell.Dialogs().FormNew();
    const TNewDocumentRequest request = dialog.AskNewDocument();
    if (request.kind == TNewDocumentRequest::FromTemplate) {
        m_shell.OpenRoad().OpenTemplate(request.templatePath);
    } else if (request.kind == TNewDocumentRequest::BlankPage) {
        CWindowServices& window = m_shell.Host().window;
        // Taken before CreateDocument, because an unchanged count afterwards is how a failed
        // creation is recognised.
        const int before = window.DocumentWindowCount();
        m_shell.CreateDocument(request.page);
        // No window came: the page could not be had.
        if (window.DocumentWindowCount() == before)
            ShowMemoryWarning(request.page.width, request.page.height);
        CDocument* document = m_shell.ActiveDocument();
        if (document && dialog.ApplyProfile(document->Page().cmsPart.get())) document->UpdateView();
    }
    // Reached for a template, a blank page and a request of neither kind alike.
    m_shell.Host().active.RefreshAll();
    m_shell.AfterSelectMenu();
}

void CFileCommands::ActionFileOpenExecute() {
    m_shell.OpenRoad().OpenProjectDialog(FileDir(m_shell.Host().window.Config().LastOpenFile));
}

// A page with a file is saved there, and only a page of the open project stays out of the recent
// lists; an "Untitled" one asks for its name as Save As does.
void CFileCommands::ActionFileSaveExecute() {
    CDocument* document = m_shell.ActiveDocument();
    if (!document) return;
    const std::wstring title = document->Title();
    // The title doubles as the file's path: any text other than kUntitled is handed to SaveProject
    // below as the place to write to.
    if (title == kUntitled) {
        document->SaveProject();
        m_shell.AfterSelectMenu();
        return;
    }
    document->SaveProject(title, !document->ProjectManaged());
    m_shell.AfterSelectMenu();
}

void CFileCommands::ActionFileSaveAsExecute() {
    if (CDocument* document = m_shell.ActiveDocument()) document->SaveProject();
    m_shell.AfterSelectMenu();
}

void CFileCommands::ActionFileCloseExecute() {
    m_shell.CloseActiveDocument();
}

void CFileCommands::ActionFileShortcutExecute() {
    m_shell.Dialogs().EditShortcuts();
}

void CFileCommands::ActionFileQuitExecute() {
    m_shell.Quit();
}

std::wstring RecentEntryCaption(const CMRU& list, int index) {
    // The list's count and the size of its entries are checked separately, so the smaller one
    // decides and a count ahead of the vector cannot index past its end.
    if (index < 0 || index >= list.count || index >= int(list.entries.size())) return {};
    // The first nine are reached by their number, the next seven by the keys of the row below.
    static constexpr wchar_t kKeys[] = L"1234567890qwerty";
    // The array's size includes the closing null, 17 in all, so taking one off leaves 16 keys.
    // Index 0 gives "1", index 9 gives "0", index 15 gives "y", and from index 16 on the key is a
    // blank.
    const wchar_t key = index < int(std::size(kKeys)) - 1 ? kKeys[index] : L' ';
    return std::wstring(L"&") + key + L"  " + EntryText(list.entries[size_t(index)]);
}

void CFileCommands::OpenMRUFile(int index) {
    m_shell.OpenRoad().OpenMRUFile(index);
}

void CFileCommands::OpenMRUFolder(int index) {
    m_shell.OpenRoad().OpenMRUFolder(index);
}

void CFileCommands::SaveMRUFolder(int index) {
    m_shell.OpenRoad().SaveMRUFolder(index);
}

} // namespace kiln
