#include "app/mainwindow/main_workspace.h"

#include "app/document/doc_window.h"
#include "app/docwindow/mdi_child.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace kiln {

CMainWorkspace::CMainWorkspace(QMdiArea* area, CDocHost& host, const CMangaSystem* system)
    : m_area(area), m_host(host), m_system(system) {}

CDocWindow* CMainWorkspace::ActiveDocWindow() const {
    const QMdiSubWindow* sub = m_area->currentSubWindow();
    return sub ? dynamic_cast<CDocWindow*>(sub->widget()) : nullptr;
}

TMDIChild* CMainWorkspace::ActiveChild() const {
    const QMdiSubWindow* sub = m_area->currentSubWindow();
    return sub ? qobject_cast<TMDIChild*>(sub->widget()) : nullptr;
}

int CMainWorkspace::Count() const {
    return static_cast<int>(m_area->subWindowList().size());
}

std::vector<CDocWindow*> CMainWorkspace::DocWindows() const {
    std::vector<CDocWindow*> documents;
    for (const QMdiSubWindow* sub : m_area->subWindowList())
        if (auto* document = dynamic_cast<CDocWindow*>(sub->widget())) documents.push_back(document);
    return documents;
}

void CMainWorkspace::ActivateDocWindow(int index) {
    const QList<QMdiSubWindow*> subs = m_area->subWindowList();
    if (index < 0 || index >= subs.size()) return;
    QMdiSubWindow* sub = subs[index];
    if (sub->isMinimized()) sub->showNormal();
    m_area->setActiveSubWindow(sub);
}

CDocWindow* CMainWorkspace::AddDocWindow() {
    QWidget* widget = m_makeDocWindow ? m_makeDocWindow(m_host) : nullptr;
    auto* document = dynamic_cast<CDocWindow*>(widget);
    if (!document) {
        delete widget;
        return nullptr;
    }
    QMdiSubWindow* sub = m_area->addSubWindow(widget);
    sub->show();
    m_area->setActiveSubWindow(sub);
    document->FormCreate();
    return document;
}

void CMainWorkspace::RemoveDocWindow(CDocWindow* document) {
    // The document window's widget lives in the sub-window the area made for it.
    if (auto* widget = dynamic_cast<QWidget*>(document)) delete widget->parentWidget();
}

void CMainWorkspace::SetChildViewSetting(CDocWindow* window) {
    window->FirstView(m_system->fitZoom);
    window->SetReady();
}

void CMainWorkspace::CreateDocument(const TNewDocument& page) {
    CDocWindow* document = AddDocWindow();
    if (!document) return;
    // Without memory for the page the window is of no use.
    if (!document->InitializePage(page)) {
        RemoveDocWindow(document);
        return;
    }
    SetChildViewSetting(document);
    document->FormResize();
}

CDocWindow* CMainWorkspace::CreateNewChild(std::unique_ptr<CMangaEngine> page) {
    CDocWindow* document = page ? AddDocWindow() : nullptr;
    if (!document) return nullptr;
    document->AdoptPage(std::move(page), {});
    SetChildViewSetting(document);
    document->FormResize();
    return document;
}

} // namespace kiln
