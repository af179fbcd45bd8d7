// TMainForm: the project window (opening a ".wqms" into it, the pages it tells document windows
// about) and View > Color Management Settings.
#include "app/mainwindow/main_form.h"

#include "app/docwindow/doc_save_window.h"
#include "app/docwindow/doc_shell_window.h"
#include "app/i18n/message_tables.h"
#include "app/projects/form_color_management.h"
#include "app/projects/form_project.h"
#include "app/projects/profile_files.h"
#include "core/base/path_text.h"
#include "core/base/system_dialogs.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_undo_apply.h"

#include <QApplication>
#include <QMenuBar>

#include <algorithm>

namespace {

// Questions before a project whose pages are gone opens.
constexpr int kPageMissing = 12;
constexpr int kLinkRemoved = 13;
constexpr int kReadFailed = 34;

class CFormProjectConfig : public kiln::CToolWindowConfig {
public:
    explicit CFormProjectConfig(TFormProject& form) : m_form(form) {}
    void SaveConfig() override { m_form.SaveConfig(); }
    void HideWindow() override { m_form.hide(); }

private:
    TFormProject& m_form;
};

} // namespace

int TMainForm::MaxTop(int y) const {
    // The caption and border above the client area, then the menu bar, then a small gap.
    const int decoration = geometry().top() - frameGeometry().top();
    return std::max(y, frameGeometry().top() + decoration + menuBar()->height() + 8);
}

TFormProject& TMainForm::FormProject() {
    if (!m_formProject) {
        m_formProject = new TFormProject(
            m_config.config, [this] { return MaxTop(frameGeometry().top()); }, this);
        m_formProject->SetEndFloating([this] { return EndFloating(); });
        m_formProject->SetEndFloatingLayerMove([this] { EndFloatingLayerMove(); });
        m_formProjectConfig = std::make_unique<CFormProjectConfig>(*m_formProject);
        m_toolConfigs.FormProject = m_formProjectConfig.get();
    }
    return *m_formProject;
}

bool TMainForm::OpenProjectWindow(const std::wstring& path) {
    TFormProject& form = FormProject();
    kiln::CMangaProjectView& project = form.Project();
    bool missing = false;
    if (!project.Open(kiln::WidePath(path), &missing)) {
        kiln::ShowDialog(kiln::MainStr(kReadFailed) + L"\n\n" + path, kiln::DT_Warning, kiln::DB_OK);
        return false;
    }
    if (missing) {
        const std::wstring question = kiln::MainStr(kPageMissing) + L"\n\n" + kiln::MainStr(kLinkRemoved);
        if (kiln::ShowDialog(question, kiln::DT_Warning, kiln::DB_OKCancel) != kiln::DA_OK) {
            project.InitProject();
            form.hide();
            return false;
        }
    }
    form.show();
    form.FormResize();
    return true;
}

bool TMainForm::ProjectPageIncluded(const std::wstring& path) const {
    return m_formProject && m_formProject->isVisible() && m_formProject->Project().PageIncluded(path);
}

void TMainForm::UpdateProjectThumb(const std::wstring& path) {
    if (!m_formProject || m_formProject->Project().IsClosed()) return;
    kiln::CMangaProjectView& project = m_formProject->Project();
    int index = -1;
    if (!project.Page(path, &index)) return;
    bool missing = false;
    project.UpdateThumbnail(index, &missing);
    m_formProject->UpdateView();
}

TFormColorManagement& TMainForm::FormColorManagement() {
    if (!m_formColorManagement) {
        std::vector<std::filesystem::path> folders = kiln::SystemIccFolders();
        folders.push_back(m_iccProfileFolder);
        m_formColorManagement = new TFormColorManagement(folders, this);
        m_formColorManagement->SetPageChanged([this] {
            if (kiln::CDocWindow* document = AC()) document->UpdateView();
        });
    }
    return *m_formColorManagement;
}

void TMainForm::ActionViewCMSSettingsExecute() {
    auto* shell = dynamic_cast<kiln::CDocShellWindow*>(AC());
    if (!shell || !shell->Page()) return;
    kiln::CMangaEngineCMS* cms = shell->Page()->cmsPart.get();
    if (!cms) return;
    // Cancel puts the page's settings and profiles back itself.
    if (FormColorManagement().EditPage(cms)) {
        if (auto* saving = dynamic_cast<kiln::CDocSaveWindow*>(AC())) saving->SetNeedsSave(true);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AC()->UpdateView();
    FormUpdate(kiln::muColorView | kiln::muToolControl);
    QApplication::restoreOverrideCursor();
}
