// Save As through the window's dialog, and the question before a window with changes closes.
#include "app/document/doc_paths.h"
#include "app/document/doc_save.h"

#include "app/document/document.h"
#include "app/document/document_window.h"
#include "app/document/save_as_dialog.h"
#include "app/i18n/message_tables.h"
#include "core/base/system_dialogs.h"
#include "core/control/main_config.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"

namespace kiln {

bool CDocSave::SaveProject() {
    const std::wstring& title = m_document.Page().title;
    return SaveProjectFolder(title == kUntitled ? std::wstring() : FileDir(title));
}

bool CDocSave::SaveProjectFolder(const std::wstring& folder) {
    CMainConfig& config = m_host.window.Config();
    TSaveAsDialogSetup setup = MakeSaveAsSetup(m_document.Page().title, folder, config.LastSaveFile);
    // A page never saved proposes the name its window shows ("Untitled 2").
    if (m_document.Page().title == kUntitled) setup.fileName = m_document.ShownTitle();
    const std::wstring path = Window().AskSaveAsPath(setup);
    if (path.empty()) return false;
    bool cancelled = false;
    if (SaveProjectExt(path, LowerExt(path), cancelled, true)) {
        config.LastSaveFile = path;
        return true;
    }
    if (!cancelled) ShowDialog(ChildStr(4), DT_Warning, DB_OK);
    return false;
}

bool CDocSave::ProjectManaged() {
    const std::wstring& title = m_document.Page().title;
    return title != kUntitled && m_host.files.ProjectPageIncluded(title);
}

bool CDocSave::FormCloseQuery() {
    // Asked of the window being closed, active or not: at logout no window of an inactive
    // program is active, and its changes count all the same.
    if (!Window().SettleFloating()) return false;
    CMangaEngine& page = m_document.Page();
    if (page.busy || m_document.Busy()) return false;
    const CMangaUndo& history = m_document.History();
    // Only a save sets the count back to zero, and an undo need not mark the page, so a count away
    // from zero is a change whatever the page says. An edited page whose history was emptied
    // cannot have been undone back to its saved state.
    const bool modified =
        history.m_editCount != 0 || (page.edited && history.m_count == 0) || m_document.NeedsSave();
    bool canClose = true;
    if (modified) {
        // Quitting with several edited pages asks about each in turn, all of them maybe
        // "Untitled": the page shows before its question.
        Window().BringForward();
        switch (ShowDialog(ChildStr(5) + L"\n\n" + m_document.ShownTitle(), DT_Question, DB_YesNoCancel)) {
        case DA_No:
            break;
        case DA_Yes:
            // A save that failed has said why; one cancelled says nothing. Either way the window
            // stays open.
            if (page.title != kUntitled) {
                canClose = SaveProject(page.title, !ProjectManaged());
            } else {
                // Closed again after the save, it asks nothing.
                SaveProject();
                canClose = false;
            }
            break;
        default:
            canClose = false;
            break;
        }
    }
    return canClose;
}

void CDocSave::DiscardRecovery() {
    m_document.AutoSaveState().OnSaved();
    m_host.autoSaves.AutoSaveClean(m_document.AutoSaveId(), true);
}

void CDocSave::FormClose() {
    DiscardRecovery();
    const std::wstring& title = m_document.Page().title;
    if (title != kUntitled) m_host.files.LockRelease(title);
}

} // namespace kiln
