/*
 * Passes the project window's requests on to the main form, its workspace, dialogs or open road.
 * Nothing is kept but the reference to the form, which must outlive this object. The methods that
 * open or create a document count on the new window being the active one and return that, or null
 * on failure.
 */
#include "app/mainwindow/main_project_host.h"

#include "app/dialogs/form_psd_option.h"
#include "app/dialogs/form_rasterize_option.h"
#include "app/dialogs/save_option_forms.h"
#include "app/document/document.h"
#include "app/mainwindow/main_dialogs.h"
#include "app/mainwindow/main_form.h"
#include "app/mainwindow/main_workspace.h"
#include "app/mainwindow/menus/menu_facts.h"
#include "app/mainwindow/print/print_document.h"
#include "core/control/progress_hooks.h"
#include "core/image/memory_warning.h"

namespace kiln {

std::vector<CDocument*> CMainProjectHost::DocumentWindows() const {
    return m_form.Workspace().DocWindows();
}

void CMainProjectHost::FocusDocument(CDocument* window) {
    const std::vector<CDocument*> windows = DocumentWindows();
    // The position in DocWindows() serves as index into the area's sub-window list; the two agree
    // while every sub-window has a workspace entry. A window not found changes nothing.
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i] == window) m_form.Workspace().ActivateDocWindow(int(i));
}

CDocument* CMainProjectHost::OpenDocument(const std::wstring& path) {
    if (!m_form.OpenRoad().OpenProject(path, false)) return nullptr;
    return m_form.Workspace().ActiveDocWindow();
}

CDocument* CMainProjectHost::OpenTemplate(const std::filesystem::path& path) {
    if (!m_form.OpenRoad().OpenTemplate(path)) return nullptr;
    return m_form.Workspace().ActiveDocWindow();
}

CDocument* CMainProjectHost::CreateDocument(const TNewDocument& page) {
    const int before = m_form.Workspace().Count();
    m_form.Workspace().CreateDocument(page);
    // The workspace's CreateDocument returns nothing, so an unchanged count is the sign of
    // failure: a window whose page could not be set up has been removed again by then.
    if (m_form.Workspace().Count() == before) {
        ShowMemoryWarning(page.width, page.height);
        return nullptr;
    }
    return m_form.Workspace().ActiveDocWindow();
}

const CFontList& CMainProjectHost::Fonts() const {
    return m_form.FontList();
}

bool CMainProjectHost::ProgressShown() const {
    // The qualifier is needed: the bare name would find this method and recurse without end.
    return kiln::ProgressShown();
}

bool CMainProjectHost::AskProjectPSDOption(int first, int last, TPSDOptionChoice* choice) {
    return m_form.Dialogs().SaveOptions().FormPSDOption().AskForProject(first, last, choice);
}

TFormProjectWeb& CMainProjectHost::FormProjectWeb() {
    return m_form.Dialogs().FormProjectWeb();
}

bool CMainProjectHost::AskPrintOption(TRasterizeChoice* choice) {
    return m_form.Dialogs().FormRasterizeOption().AskForPrint(choice);
}

bool CMainProjectHost::PrintPage(QPrinter* printer, CMangaEngine& page, const CPrintOutInfo& info,
                                 int placement, QPainter* job) {
    return PrintDocument_Print(printer, page, info, placement, MangaCallback(), job);
}

} // namespace kiln
