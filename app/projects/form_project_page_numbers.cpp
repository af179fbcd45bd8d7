// TFormProject: page numbers on the open pages' documents and the Page menu's page-number
// commands.
#include "app/document/document.h"
#include "app/projects/form_page_number_adjust.h"
#include "app/projects/form_project.h"
#include "app/projects/form_project_export.h"
#include "app/projects/project_host.h"
#include "core/engine/manga_engine.h"
#include "core/project/nombre_overlays.h"

using kiln::CDocument;
using kiln::CMangaPage;

// Does nothing until there is a host, since the fonts handed on come from it.
void TFormProject::SetNombre(CMangaPage* page, kiln::CMangaEngine& document, int index) {
    if (!m_host) return;
    kiln::SetNombre(m_project, *page, m_host->Fonts(), index, document);
}

// A null window, as FindChild gives when the current page isn't open, is ignored, and so is a
// document whose title matches no page of the project. The title is compared as the page's path,
// and the same lookup yields the index that SetNombre needs.
void TFormProject::UpdateNombre(CDocument* window) {
    if (!window) return;
    int index = -1;
    CMangaPage* page = m_project.Page(window->Title(), &index);
    if (!page) return;
    if (m_project.nombre)
        SetNombre(page, window->Page(), index);
    else
        kiln::ClearNombre(window->Page());
    window->FormResize();
    window->UpdateView();
}

// The project is saved even when the page's document isn't open, as the changed setting lives in
// the project and not in the window.
void TFormProject::UpdateNombrePos() {
    UpdateNombre(FindChild());
    m_project.Save();
}

void TFormProject::PageNombrePosClick(int pos) {
    CMangaPage* page = m_project.Page();
    if (!page) return;
    // A page's own adjustment is dropped with each choice of position, even if the same position
    // is chosen again.
    page->ResetNombreAdjust();
    // Default Placement stores the project's position itself, so that a later change of the
    // project's no longer reaches this page.
    page->nombrePos = pos == CMangaPage::kProjectNombrePos ? m_project.style.nombrePos : pos;
    UpdateNombrePos();
}

void TFormProject::PageNombreDisableItemClick() {
    CMangaPage* page = m_project.Page();
    if (!page) return;
    page->nombreDisabled = !page->nombreDisabled;
    UpdateNombrePos();
    UpdateView();
}

void TFormProject::PageNombrePageAdjustItemClick() {
    CMangaPage* page = m_project.Page();
    if (!page) return;
    // The dialog edits the page in place, so that its callback can show each change on the
    // document; this copy is what Cancel puts back.
    const CMangaPage backup = *page;
    if (!m_formNombreAdjust) m_formNombreAdjust = new TFormNombreAdjust(this);
    m_formNombreAdjust->Initialize(page, [this] { UpdateNombre(FindChild()); });
    if (m_formNombreAdjust->Ask()) {
        m_project.Save();
        return;
    }
    *page = backup;
    UpdateNombre(FindChild());
}

void TFormProject::ManageNombreItemClick() {
    if (!m_host) return;
    // Taken before the dialog works on the live project; Cancel restores the style from it and
    // redraws the current page.
    const kiln::CMangaNombreInfo backup = m_project.style;
    if (!m_formNombreStyle) m_formNombreStyle = new TFormProjectExport(m_host->Fonts(), this);
    m_formNombreStyle->Initialize(&m_project, [this] { UpdateNombre(FindChild()); });
    if (m_formNombreStyle->Ask()) {
        // Other open pages keep their numbers until they are next updated.
        m_project.Save();
        return;
    }
    m_project.style = backup;
    UpdateNombre(FindChild());
}
