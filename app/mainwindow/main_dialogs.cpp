/*
 * Makes each dialog on the first request and hands out the same object from then on. The forms are
 * plain pointers created with the main window as parent, while the adapters, settings writers and
 * profile list around them are held by unique_ptr. Several of the forms that keep settings also
 * enter a writer in the window's ToolWindowConfigs() at that moment, so a form nobody asked for
 * has no entry there. Opening a project creates the project window if needed; the queries and the
 * thumbnail update work only with one that already exists.
 */
#include "app/mainwindow/main_dialogs.h"

#include "app/dialogs/form_color_management.h"
#include "app/dialogs/form_new.h"
#include "app/dialogs/form_rasterize_option.h"
#include "app/dialogs/profile_files.h"
#include "app/dialogs/save_option_forms.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/dialogs/background_color_dialog.h"
#include "app/mainwindow/dialogs/grid_dialog.h"
#include "app/mainwindow/dialogs/page_size_dialogs.h"
#include "app/mainwindow/dialogs/rotate_dialog.h"
#include "app/mainwindow/dialogs/select_amount_dialogs.h"
#include "app/mainwindow/dialogs/select_color_dialog.h"
#include "app/mainwindow/main_form.h"
#include "app/mainwindow/main_project_host.h"
#include "app/projects/about_box.h"
#include "app/projects/form_bg_color.h"
#include "app/projects/form_canvas_reso.h"
#include "app/projects/form_canvas_size.h"
#include "app/projects/form_env.h"
#include "app/projects/form_grid_set.h"
#include "app/projects/form_panel_division.h"
#include "app/projects/form_project.h"
#include "app/projects/form_project_web.h"
#include "app/projects/form_rot.h"
#include "app/projects/form_select_amount.h"
#include "app/projects/form_select_mode.h"
#include "app/settings/form_shortcut.h"
#include "app/toolpanels/panel_layout.h"
#include "core/base/path_text.h"
#include "core/base/system_dialogs.h"
#include "core/engine/color_profiles.h"

namespace kiln {

namespace {

// Questions before a project whose pages are gone opens.
constexpr int kPageMissing = 12;
// Second paragraph of the same question, under kPageMissing.
constexpr int kLinkRemoved = 13;
// Not a question but a plain warning with the path below it, for a project file that does not open
// at all.
constexpr int kReadFailed = 34;

// A dialog that writes its settings and hides with the tool windows when the program ends.
template <class Form> class CFormConfig : public CToolWindowConfig {
public:
    // The form is borrowed, not owned, so SaveConfig and HideWindow may be called only while it is
    // alive.
    explicit CFormConfig(Form& form) : m_form(form) {}
    void SaveConfig() override { m_form.SaveConfig(); }
    void HideWindow() override { m_form.hide(); }

private:
    Form& m_form;
};

} // namespace

CMainDialogs::CMainDialogs(TMainForm& form) : m_form(form) {}

// Members are destroyed after this body, so without the delete the form would outlive m_profiles,
// which it was built on. Qt takes a deleted child off its parent's list, so the main window does
// not delete it again. If the form was never made, the pointer is null and the delete does
// nothing.
CMainDialogs::~CMainDialogs() {
    // Before the profile list it shows goes.
    delete m_formNew;
}

// The system's folders come first and the user's own profile folder last. Both callers ask only
// while making their form, so a folder changed later is not passed to a form that already exists.
std::vector<std::filesystem::path> CMainDialogs::ProfileFolders() const {
    std::vector<std::filesystem::path> folders = SystemIccFolders();
    folders.push_back(m_form.Folders().iccProfile);
    return folders;
}

TFormNew& CMainDialogs::FormNew() {
    if (!m_formNew) {
        // The list is filled before the form is built on it, so the form's constructor already
        // finds the profiles there.
        m_profiles = std::make_unique<CColorProfiles>();
        ListProfiles(*m_profiles, ProfileFolders());
        m_formNew = new TFormNew(*m_profiles, m_form.Folders().templates, m_form.Config().config,
                                 m_form.Folders().settings / "style.xml", &m_form);
        m_formNewConfig = std::make_unique<CFormConfig<TFormNew>>(*m_formNew);
        // The slot holds a plain pointer; m_formNewConfig is what keeps the writer alive.
        m_form.ToolWindowConfigs().FormNew = m_formNewConfig.get();
    }
    return *m_formNew;
}

TFormProject& CMainDialogs::FormProject() {
    if (!m_formProject) {
        m_formProject = new TFormProject(
            m_form.Config().config,
            [this] {
                // Worked out when the form calls this, not when the form is made, so the place
                // follows the layout frame of that moment. Only the top left corner of the project
                // window's default rectangle is used.
                const TPanelRect place = DefaultLayout(m_form.PanelHost().LayoutFrame(), {}).project;
                return QPoint(place.left, place.top);
            },
            m_form.Drawing().pages, &m_form);
        // Both callbacks fetch the document host when they run, so they act on the document active
        // then. This one passes back whether the floating work could be ended, which is also true
        // with no document open; the next has no result to give.
        m_formProject->SetEndFloating([this] { return m_form.DocHost().active.EndFloating(); });
        m_formProject->SetEndFloatingLayerMove([this] { m_form.DocHost().active.EndFloatingLayerMove(); });
        // The form gets a plain pointer to this host, so m_projectHost must keep it for as long as
        // the form may use it.
        m_projectHost = std::make_unique<CMainProjectHost>(m_form);
        m_formProject->SetHost(m_projectHost.get());
        m_formProject->SetTemplateFolder(m_form.Folders().templates);
        m_formProjectConfig = std::make_unique<CFormConfig<TFormProject>>(*m_formProject);
        m_form.ToolWindowConfigs().FormProject = m_formProjectConfig.get();
    }
    return *m_formProject;
}

// Reads the file before touching the window's visibility: a failed read warns, returns false and
// neither shows nor hides the window. Missing pages are a separate case, looked at only after the
// read has succeeded.
bool CMainDialogs::OpenProjectWindow(const std::wstring& path) {
    TFormProject& form = FormProject();
    CMangaProjectView& project = form.Project();
    bool missing = false;
    if (!project.Open(WidePath(path), &missing)) {
        ShowDialog(MainStr(kReadFailed) + L"\n\n" + path, DT_Warning, DB_OK);
        return false;
    }
    if (missing) {
        const std::wstring question = MainStr(kPageMissing) + L"\n\n" + MainStr(kLinkRemoved);
        // The project is already open at this point, so refusing has to undo that: InitProject is
        // called and the window is hidden, as it may still be showing from an earlier project. Any
        // answer but OK counts as refusing.
        if (ShowDialog(question, DT_Warning, DB_OKCancel) != DA_OK) {
            project.InitProject();
            form.hide();
            return false;
        }
    }
    form.show();
    form.FormResize();
    return true;
}

// Tests the pointer instead of calling FormProject(), which would create the window just to answer
// the question.
bool CMainDialogs::ProjectWindowShown() const {
    return m_formProject && m_formProject->isVisible();
}

// ProjectWindowShown() comes first because it also guards the pointer used after it. A project
// whose window is hidden answers false, even if it holds the page.
bool CMainDialogs::ProjectPageIncluded(const std::wstring& path) const {
    return ProjectWindowShown() && m_formProject->Project().PageIncluded(path);
}

// Unlike ProjectPageIncluded, this does not need the window to be visible: a hidden project that
// is still open gets the update too. With no window made, or a closed project, it does nothing.
void CMainDialogs::UpdateProjectThumb(const std::wstring& path) {
    if (!m_formProject || m_formProject->Project().IsClosed()) return;
    m_formProject->UpdateThumb(path);
}

TFormProjectWeb& CMainDialogs::FormProjectWeb() {
    if (!m_formProjectWeb) {
        m_formProjectWeb = new TFormProjectWeb(m_form.Config().config, &m_form);
        m_formProjectWebConfig = std::make_unique<CFormConfig<TFormProjectWeb>>(*m_formProjectWeb);
        m_form.ToolWindowConfigs().FormProjectWeb = m_formProjectWebConfig.get();
    }
    return *m_formProjectWeb;
}

TFormColorManagement& CMainDialogs::FormColorManagement() {
    if (!m_formColorManagement) {
        m_formColorManagement = new TFormColorManagement(ProfileFolders(), &m_form);
        // The active document is looked up at each change, and there may be none, in which case
        // nothing is redrawn.
        m_formColorManagement->SetPageChanged([this] {
            if (CDocument* document = m_form.AC()) document->UpdateView();
        });
    }
    return *m_formColorManagement;
}

void CMainDialogs::EditShortcuts() {
    // Made when first opened; it then keeps its category between openings.
    if (!m_formShortcut) m_formShortcut = new TFormShortcut(m_form.Shortcuts(), &m_form);
    // Taken at every opening, before the editor can touch the table. If the first opening ends
    // with OK and the second is cancelled, Restore brings back the keys as the first one left
    // them.
    m_form.Shortcuts().Backup();
    // Any result other than Accepted, such as closing the dialog with Esc, takes the restore
    // branch.
    if (m_formShortcut->exec() == QDialog::Accepted)
        TFormShortcut::Apply(m_form.Shortcuts(), m_form);
    else
        m_form.Shortcuts().Restore();
}

CSaveOptionForms& CMainDialogs::SaveOptions() {
    if (!m_saveOptions) {
        m_saveOptions = std::make_unique<CSaveOptionForms>(m_form.Config().config, &m_form);
        // No CFormConfig is needed here: the CSaveOptionForms object goes into the slot itself.
        m_form.ToolWindowConfigs().FormPSDOption = m_saveOptions.get();
    }
    return *m_saveOptions;
}

TFormRasterizeOption& CMainDialogs::FormRasterizeOption() {
    if (!m_formRasterizeOption)
        m_formRasterizeOption = new TFormRasterizeOption(m_form.Config().config, &m_form);
    return *m_formRasterizeOption;
}

TFormCanvasReso& CMainDialogs::FormCanvasReso() {
    if (!m_formCanvasReso) m_formCanvasReso = new TFormCanvasReso(&m_form);
    return *m_formCanvasReso;
}

TFormCanvasSize& CMainDialogs::FormCanvasSize() {
    if (!m_formCanvasSize) m_formCanvasSize = new TFormCanvasSize(&m_form);
    return *m_formCanvasSize;
}

CImageSizeDialogs& CMainDialogs::ImageSizeDialogs() {
    // The adapter is given this object rather than a form, so it can reach the forms through the
    // accessors above. The select, rotate, grid and colour adapters below are built the same way.
    if (!m_imageSizeDialogs) m_imageSizeDialogs = std::make_unique<CPageSizeDialogs>(*this);
    return *m_imageSizeDialogs;
}

TAboutBox& CMainDialogs::AboutBox() {
    if (!m_aboutBox) m_aboutBox = new TAboutBox(&m_form);
    return *m_aboutBox;
}

TFormSelectExtend& CMainDialogs::FormSelectExtend() {
    if (!m_formSelectExtend) m_formSelectExtend = new TFormSelectExtend(&m_form);
    return *m_formSelectExtend;
}

TFormSelectBorder& CMainDialogs::FormSelectBorder() {
    if (!m_formSelectBorder) m_formSelectBorder = new TFormSelectBorder(&m_form);
    return *m_formSelectBorder;
}

CSelectAmountDialog& CMainDialogs::SelectAmountDialog() {
    if (!m_selectAmountDialog) m_selectAmountDialog = std::make_unique<CSelectAmountAsk>(*this);
    return *m_selectAmountDialog;
}

CSelectBorderDialog& CMainDialogs::SelectBorderDialog() {
    if (!m_selectBorderDialog) m_selectBorderDialog = std::make_unique<CSelectBorderAsk>(*this);
    return *m_selectBorderDialog;
}

TFormRot& CMainDialogs::FormRot() {
    if (!m_formRot) m_formRot = new TFormRot(&m_form);
    return *m_formRot;
}

CRotateDialog& CMainDialogs::RotateDialog() {
    if (!m_rotateDialog) m_rotateDialog = std::make_unique<CRotateAsk>(*this);
    return *m_rotateDialog;
}

TFormGridSet& CMainDialogs::FormGridSet() {
    if (!m_formGridSet) m_formGridSet = new TFormGridSet(&m_form);
    return *m_formGridSet;
}

CGridSettingsDialog& CMainDialogs::GridDialog() {
    if (!m_gridDialog) m_gridDialog = std::make_unique<CGridAsk>(*this);
    return *m_gridDialog;
}

TFormEnv& CMainDialogs::FormEnv() {
    if (!m_formEnv) m_formEnv = new TFormEnv(&m_form);
    return *m_formEnv;
}

TFormKomaDiv& CMainDialogs::FormKomaDiv() {
    if (!m_formKomaDiv) m_formKomaDiv = new TFormKomaDiv(m_form.Drawing().system, &m_form);
    return *m_formKomaDiv;
}

TFormSelectMode& CMainDialogs::FormSelectMode() {
    if (!m_formSelectMode) m_formSelectMode = new TFormSelectMode(&m_form);
    return *m_formSelectMode;
}

CSelectColorDialog& CMainDialogs::SelectColorDialog() {
    if (!m_selectColorDialog) m_selectColorDialog = std::make_unique<CSelectColorAsk>(*this);
    return *m_selectColorDialog;
}

TFormBgColor& CMainDialogs::FormBgColor() {
    if (!m_formBgColor) m_formBgColor = new TFormBgColor(&m_form);
    return *m_formBgColor;
}

// The shell counts only on the first call, when the adapter is built with it; later calls return
// that adapter whatever they pass. Callers should therefore always pass the same shell, and it
// must live as long as the adapter is used.
CBackgroundColorDialog& CMainDialogs::BackgroundColorDialog(CCommandShell& shell) {
    if (!m_backgroundColorDialog)
        m_backgroundColorDialog = std::make_unique<CBackgroundColorAsk>(*this, shell);
    return *m_backgroundColorDialog;
}

} // namespace kiln
