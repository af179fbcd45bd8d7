// TFormProject: the pages' documents and the Page and Manage menus' commands.
#include "app/document/document.h"
#include "app/i18n/message_tables.h"
#include "app/projects/form_new_project.h"
#include "app/projects/form_page_add.h"
#include "app/projects/form_page_number_adjust.h"
#include "app/projects/form_project.h"
#include "app/projects/project_host.h"
#include "app/projects/project_page_count_dialogs.h"
#include "core/base/file_path.h"
#include "core/base/numeric.h"
#include "core/base/path_text.h"
#include "core/base/system_dialogs.h"
#include "core/engine/force_resolution.h"
#include "core/engine/manga_engine.h"
#include "core/project/nombre_overlays.h"
#include "core/project/page_menu_rules.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

using kiln::CDocument;
using kiln::CMangaPage;

namespace {

// Kinds without a case, 0 among them, give a 1 bpp layer, so the page gets a valid type whatever
// the index.
kiln::TLayerType LayerOfKind(int kind) {
    switch (kind) {
    case 3:
        return kiln::LayerVector;
    case 2:
        return kiln::Layer32bpp;
    case 1:
        return kiln::Layer8bpp;
    default:
        return kiln::Layer1bpp;
    }
}

// The blank page the add-page dialog asks for, within the sizes and resolutions a page can have.
kiln::TNewDocument NewPage(const kiln::CPageAddModel& choice) {
    kiln::TNewDocument page;
    page.width = kiln::TruncToInt(choice.size.PixelWidth());
    page.height = kiln::TruncToInt(choice.size.PixelHeight());
    kiln::ForceResolution(page.width, page.height);
    // When the dialog yields no resolution, or one of 0 or less, the page takes 600.
    if (!choice.size.Dpi(&page.dpi) || page.dpi <= 0) page.dpi = 600;
    page.layerType = LayerOfKind(choice.size.layerIndex);
    page.background = false;
    page.comicTemplate = choice.size.typeIndex;
    return page;
}

} // namespace

TFormNewProject& TFormProject::FormNewProject() {
    if (!m_formNewProject) m_formNewProject = new TFormNewProject(this);
    return *m_formNewProject;
}

// Pads to four digits by adding one zero for each test passed: 7 passes all three and gives 0007,
// 42 passes two and gives 0042, 1234 passes none and stays as it is.
std::wstring TFormProject::PageString(int n) {
    std::wstring text = std::to_wstring(n);
    if (n < 1000) text = L"0" + text;
    if (n < 100) text = L"0" + text;
    if (n <= 9) text = L"0" + text;
    return text;
}

// AdoptNewPage appends a file name directly to this, so the folder has to end in its separator.
std::wstring TFormProject::ProjectFolder() const {
    return kiln::PathText(kiln::GetFileFolder(kiln::WidePath(m_project.projectPath)));
}

std::vector<CDocument*> TFormProject::FindChildren() const {
    std::vector<CDocument*> children;
    if (!m_host) return children;
    for (CDocument* window : m_host->DocumentWindows())
        if (m_project.PageIncluded(window->Title())) children.push_back(window);
    return children;
}

// Null for an index outside the project, a slot without a file, a missing host or a page that
// isn't open. The range is tested before pages is read, and the cast to size_t relies on that.
CDocument* TFormProject::FindChild(int index) const {
    if (index < 0 || index >= m_project.Count() || !m_project.pages[size_t(index)].Exists() || !m_host)
        return nullptr;
    const std::wstring path = m_project.PagePath(index);
    for (CDocument* window : m_host->DocumentWindows())
        if (window->Title() == path) return window;
    return nullptr;
}

CDocument* TFormProject::FindChild() const {
    return FindChild(m_project.currentPage);
}

// Focuses the page's window if it is open, loads its file if it has one, or else asks what to put
// in the empty slot. It returns false when there is no page or host, when a spread covers the
// slot, and when the dialog is cancelled or left without a file.
bool TFormProject::EditPage(int index) {
    CMangaPage* page = m_project.Page(index);
    if (!page || !m_host) return false;
    if (page->Exists()) {
        if (CDocument* open = FindChild(index)) {
            m_host->FocusDocument(open);
            return true;
        }
        if (CDocument* window = m_host->OpenDocument(m_project.PagePath(index))) {
            // Only a document just loaded gets its number here; one already open was focused above
            // and keeps what it shows.
            if (m_project.nombre) SetNombre(page, window->Page(), index);
            window->UpdateView();
        }
        return true;
    }
    // The partner's spread document covers this page.
    const int partner = m_project.NeighborIndex(index);
    if (partner != -1 && m_project.pages[size_t(partner)].spread) return false;
    if (!m_formPageAdd) m_formPageAdd = new TFormPageAdd(m_templateFolder, this);
    // The dialog is given the page's number and not its index: with begin at 3, index 4 goes in as
    // 0007.
    if (!m_formPageAdd->Ask(ProjectFolder(), m_project, PageString(m_project.begin + index))) return false;
    const kiln::CPageAddModel& choice = m_formPageAdd->Model();
    const std::wstring name = choice.filename + L".wqm";
    switch (choice.tab) {
    case kiln::CPageAddModel::TabNew:
        if (CDocument* window = m_host->CreateDocument(NewPage(choice))) AdoptNewPage(window, index, name);
        break;
    case kiln::CPageAddModel::TabTemplate:
        if (CDocument* window = m_host->OpenTemplate(choice.TemplatePath()))
            AdoptNewPage(window, index, name);
        break;
    default: {
        // A file chosen from the list is only recorded in the slot; no document is opened here. A
        // negative index means no file was picked and must be ruled out before it is used.
        if (choice.fileIndex < 0) return false;
        page->filename = choice.files[size_t(choice.fileIndex)];
        bool missing = false;
        m_project.UpdateThumbnail(index, &missing);
        m_project.Save();
        UpdateView();
        break;
    }
    }
    return true;
}

// Makes a fresh document the page at index. The slot needs its file name before the thumbnail is
// updated, and the project is saved after both. The number goes on the open document last, when
// the file has already been written.
void TFormProject::AdoptNewPage(CDocument* window, int index, const std::wstring& name) {
    // The page names its file only once the document is there, so a failed save leaves a slot
    // rather than a page whose file is missing.
    if (!window->SaveProject(ProjectFolder() + name, false)) return;
    CMangaPage* page = m_project.Page(index);
    if (!page) return;
    page->filename = name;
    bool missing = false;
    m_project.UpdateThumbnail(index, &missing);
    m_project.Save();
    if (m_project.nombre) {
        SetNombre(page, window->Page(), index);
        window->UpdateView();
    }
    UpdateView();
}

// Goes through all the pages instead of stopping at the first match, so entries naming the same
// file are all refreshed. The form is redrawn once at the end, and only if a page matched.
void TFormProject::UpdateThumb(const std::wstring& path) {
    bool matched = false;
    for (int i = 0; i < m_project.Count(); ++i) {
        if (!m_project.pages[size_t(i)].Exists() || m_project.PagePath(i) != path) continue;
        bool missing = false;
        m_project.UpdateThumbnail(i, &missing);
        matched = true;
    }
    if (matched) UpdateView();
}

// Sets the Page menu's items from a state worked out from the project; the create item alone also
// depends on the host.
void TFormProject::PageItemClick() {
    if (m_endFloatingLayerMove) m_endFloatingLayerMove();
    const kiln::TPageMenuState state = kiln::PageMenuState(m_project);
    const auto apply = [](QAction* action, const kiln::TPageMenuItem& item) {
        action->setEnabled(item.enabled);
        action->setChecked(item.checked);
    };
    // The commands need the main window, which lends itself once it is there.
    const bool hosted = m_host != nullptr;
    PageCreateItem->setEnabled(hosted && state.create.enabled);
    apply(PageSpreadItem, state.spread);
    PageNombreAdjustItem->setEnabled(state.nombreAdjust.enabled);
    apply(PageNombreDefaultItem, state.nombreDefault);
    QAction* positions[] = {PageNombreCenterItem, PageNombreOutsideItem, PageNombreInsideItem,
                            PageNombreHideItem};
    // Positions 0 to 3 index both arrays, so the actions must stay in the order centre, outside,
    // inside, hide.
    for (int pos = 0; pos < 4; ++pos) apply(positions[pos], state.nombrePos[pos]);
    apply(PageNombrePageAdjustItem, state.nombrePageAdjust);
    apply(PageNombreDisableItem, state.nombreDisable);
    PageInsertItem->setEnabled(state.insert.enabled);
    PageRemoveItem->setEnabled(state.remove.enabled);
    PageClearItem->setEnabled(state.clear.enabled);
}

void TFormProject::PageCreateItemClick() {
    EditPage(m_project.currentPage);
}

void TFormProject::PageSpreadItemClick() {
    CMangaPage* page = m_project.Page();
    if (!page) return;
    page->spread = !page->spread;
    m_project.Save();
    UpdateView();
}

void TFormProject::PageInsertItemClick() {
    // Insert is given a count and no index, so there has to be a current page before the user is
    // asked.
    if (!m_project.Page()) return;
    if (!m_formInsert) m_formInsert = new TFormProjectInsert(this);
    const int count = m_formInsert->Ask();
    if (count <= 0) return;
    m_project.Insert(count);
    m_project.Save();
    FormResize();
}

void TFormProject::PageRemoveItemClick() {
    if (!m_project.Page()) return;
    if (!m_formDelete) m_formDelete = new TFormProjectDelete(this);
    const int count = m_formDelete->Ask(m_project);
    if (count <= 0) return;
    m_project.Remove(count);
    m_project.Save();
    FormResize();
}

void TFormProject::PageClearItemClick() {
    CMangaPage* page = m_project.Page();
    if (!page) return;
    const std::wstring question = kiln::ProjectStr(4) + L"\n\n" + page->filename;
    // Any answer but OK leaves the page and the saved project as they were.
    if (kiln::ShowDialog(question, kiln::DT_Information, kiln::DB_OKCancel) != kiln::DA_OK) return;
    page->Clear();
    m_project.Save();
    UpdateView();
}

void TFormProject::ManagePropertyItemClick() {
    TFormNewProject& dialog = FormNewProject();
    if (!dialog.AskProperties(m_project)) return;
    // The answers sit in the dialog's model until this line carries them into the project, so it
    // has to come before the save.
    dialog.Model().SetSetting(false, m_project);
    m_project.Save();
    FormResize();
    // These settings belong to the whole project, so its open pages are all renumbered, not just
    // the current one as after a style change.
    for (CDocument* window : FindChildren()) UpdateNombre(window);
}

void TFormProject::ManageFolderItemClick() {
    // Override cursors stack, so this one has to be taken off by the restore below or the wait
    // cursor would stay.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdWString(ProjectFolder())));
    QApplication::restoreOverrideCursor();
}

void TFormProject::ManageCloseItemClick() {
    // Saved while the project is still loaded, so Close has to come after it.
    m_project.Save();
    m_project.Close();
    hide();
}
