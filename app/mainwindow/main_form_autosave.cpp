// TMainForm: auto-save of the active document window, and recovery of what a run that did not end
// cleanly left behind.
#include "app/mainwindow/main_form.h"

#include "app/document/document.h"
#include "app/mainwindow/menus/menu_facts.h"
#include "core/engine/manga_engine.h"

void TMainForm::AutoSave(kiln::TTickSource clock) {
    // The ants timer, the only caller, already skips ticks inside a long operation's report.
    const kiln::TAutoSaveGate gate{m_config.AutoSave, kiln::ProgressShown()};
    kiln::CDocument* active = AC();
    m_autoSave.AutoSave(gate, active, clock);
}

// Each recovered page in a new document window, which takes the folder's id and the document's
// path and asks before closing even unedited.
void TMainForm::AutoSaveRecover() {
    m_autoSave.AutoSaveRecover(
        m_drawing.pages, &m_fontList,
        [this](std::unique_ptr<kiln::CMangaEngine> page, const std::string& id, const std::wstring& path) {
            kiln::CDocument* document = m_workspace.AddDocWindow();
            if (!document) return false;
            document->TakeRecoveredPage(std::move(page), id, path);
            m_workspace.SetChildViewSetting(document);
            m_services.RefreshAll();
            return true;
        });
}
