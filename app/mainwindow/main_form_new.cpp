// TMainForm: File > New, through the new-document dialog, and the dialog's part in the close.
#include "app/mainwindow/main_form.h"

#include "app/docwindow/doc_paths.h"
#include "app/docwindow/doc_shell_window.h"
#include "app/docwindow/mdi_child.h"
#include "app/projects/form_new.h"
#include "app/projects/profile_files.h"
#include "core/engine/color_profiles.h"
#include "core/engine/manga_engine.h"

namespace {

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
        OpenTemplate(request.templatePath.wstring());
        return;
    }
    if (request.kind != kiln::TNewDocumentRequest::BlankPage) return;
    CreateDocument(request.page);
    auto* document = dynamic_cast<kiln::CDocShellWindow*>(AC());
    if (document && dialog.ApplyProfile(document->Page()->cmsPart.get())) AC()->UpdateView();
    RefreshAll();
}

bool TMainForm::OpenTemplate(const std::wstring& path) {
    if (!OpenProject(path, false, false)) return false;
    // A new document: saving it must never write over the template, and the template is not
    // held by a lock.
    if (m_lock.enabled) LockRelease(path);
    if (auto* child = ActiveMDIChild()) {
        child->PageRef().title = kiln::kUntitled;
        child->UpdateCaption();
    }
    return true;
}
