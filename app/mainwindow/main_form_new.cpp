// TMainForm: File > New, through the new-document dialog, and the dialog's part in the close.
#include "app/mainwindow/main_form.h"

#include "app/docwindow/doc_paths.h"
#include "app/docwindow/doc_shell_window.h"
#include "app/i18n/message_tables.h"
#include "app/projects/form_new.h"
#include "app/projects/profile_files.h"
#include "core/base/system_dialogs.h"
#include "core/control/marlet_manager.h"
#include "core/engine/color_profiles.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/wqm_open.h"
#include "core/image/memory_warning.h"

namespace {

constexpr int kReadFailed = 34;

// The dialog writes its choices and hides with the other tool windows when the program ends.
class CFormNewConfig : public kiln::CToolWindowConfig {
public:
    explicit CFormNewConfig(TFormNew& form) : m_form(form) {}
    void SaveConfig() override { m_form.SaveConfig(); }
    void HideWindow() override { m_form.hide(); }

private:
    TFormNew& m_form;
};

} // namespace

TFormNew& TMainForm::FormNew() {
    if (!m_formNew) {
        m_profiles = std::make_unique<kiln::CColorProfiles>();
        std::vector<std::filesystem::path> folders = kiln::SystemIccFolders();
        folders.push_back(m_iccProfileFolder);
        kiln::ListProfiles(*m_profiles, folders);
        m_formNew = new TFormNew(*m_profiles, m_templateFolder, m_config.config,
                                 m_settingsFolder / "style.xml", this);
        m_formNewConfig = std::make_unique<CFormNewConfig>(*m_formNew);
        m_toolConfigs.FormNew = m_formNewConfig.get();
    }
    return *m_formNew;
}

void TMainForm::ActionFileNewExecute() {
    TFormNew& dialog = FormNew();
    const kiln::TNewDocumentRequest request = dialog.AskNewDocument();
    if (request.kind == kiln::TNewDocumentRequest::FromTemplate) {
        OpenTemplate(request.templatePath);
    } else if (request.kind == kiln::TNewDocumentRequest::BlankPage) {
        const int before = DocumentWindowCount();
        CreateDocument(request.page);
        // No window came: the page could not be had.
        if (DocumentWindowCount() == before) kiln::ShowMemoryWarning(request.page.width, request.page.height);
        auto* document = dynamic_cast<kiln::CDocShellWindow*>(AC());
        if (document && dialog.ApplyProfile(document->Page()->cmsPart.get())) AC()->UpdateView();
    }
    RefreshAll();
    AfterSelectMenu();
}

bool TMainForm::OpenTemplate(const std::filesystem::path& path) {
    std::unique_ptr<kiln::CMangaEngine> page = kiln::AM() ? kiln::AM()->CreateCore() : nullptr;
    kiln::CWQDOpenInfo info;
    if (!page || !kiln::OpenWQMProject(page.get(), path, &m_fontList, &info, nullptr)) {
        kiln::ShowDialog(kiln::MainStr(kReadFailed) + L"\n\n" + kiln::PathText(path), kiln::DT_Warning,
                         kiln::DB_OK);
        return false;
    }
    // A copy of the template, never saved: Save asks for a name, the first save stamps its
    // creation, and the template stays out of the recent lists.
    page->title = kiln::kUntitled;
    page->createTime = 0;
    kiln::CDocWindow* document = NewChildWithPage(std::move(page), std::wstring());
    if (!document) return false;
    SetChildViewSetting(document);
    document->FormResize();
    document->UpdateView();
    return true;
}
