#include "app/mainwindow/main_workspace.h"

#include "app/document/doc_window.h"
#include "app/docwindow/mdi_child.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace kiln {

CMainWorkspace::CMainWorkspace(QMdiArea* area, CDocHost& host, const CMangaSystem* system)
    : m_area(area), m_host(host), m_system(system) {}

CDocWindow* CMainWorkspace::WindowOf(const QMdiSubWindow* sub) const {
    for (const TEntry& entry : m_windows)
        if (entry.sub == sub) return entry.window;
    return nullptr;
}

CDocWindow* CMainWorkspace::ActiveDocWindow() const {
    return WindowOf(m_area->currentSubWindow());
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
        if (CDocWindow* document = WindowOf(sub)) documents.push_back(document);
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
    const TDocWindowParts parts = m_makeDocWindow ? m_makeDocWindow(m_host) : TDocWindowParts{};
    CDocWindow* document = parts.window;
    if (!parts.widget || !document) {
        delete parts.widget;
        return nullptr;
    }
    QMdiSubWindow* sub = m_area->addSubWindow(parts.widget);
    m_windows.push_back({sub, document});
    QObject::connect(sub, &QObject::destroyed, &m_lifetime, [this, sub] {
        std::erase_if(m_windows, [sub](const TEntry& entry) { return entry.sub == sub; });
    });
    sub->show();
    m_area->setActiveSubWindow(sub);
    document->FormCreate();
    return document;
}

void CMainWorkspace::RemoveDocWindow(CDocWindow* document) {
    const auto entry = std::find_if(m_windows.begin(), m_windows.end(),
                                    [document](const TEntry& e) { return e.window == document; });
    // The sub-window's end takes its entry away.
    if (entry != m_windows.end()) delete entry->sub;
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
