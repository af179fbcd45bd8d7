/*
 * Pairs each document with the MDI sub-window that shows it: m_documents owns the documents, the
 * area the sub-windows. A destroyed sub-window reports to DocWindowGone, which drops the entry and
 * frees the document a little later. A new document gets its window from AddDocWindow, then its
 * page, and last its first view from ShowNewPage.
 */
#include "app/mainwindow/main_workspace.h"

#include "app/document/document.h"
#include "app/docwindow/mdi_child.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_update.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>

namespace kiln {

CMainWorkspace::CMainWorkspace(QMdiArea* area, const TDocHost& host, const CMangaSystem* system)
    : m_area(area), m_host(host), m_system(system) {}

TDocWindowParts NewDocWindow(const TDocHost& host, const TDrawingState& drawing) {
    // Running out of memory becomes empty parts, which AddDocWindow treats as no window; if only
    // the child fails, the unique_ptr frees the document.
    try {
        auto document = std::make_unique<CDocument>(host, drawing);
        auto* child = new TMDIChild(*document, host);
        return {child, std::move(document), child};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

CMainWorkspace::~CMainWorkspace() {
    RemoveAll();
}

const CMainWorkspace::TEntry* CMainWorkspace::EntryOf(const QMdiSubWindow* sub) const {
    for (const TEntry& entry : m_documents)
        if (entry.sub == sub) return &entry;
    return nullptr;
}

CDocument* CMainWorkspace::ActiveDocWindow() const {
    // currentSubWindow() keeps its answer while the main window is inactive, when
    // activeSubWindow() would give null.
    const TEntry* entry = EntryOf(m_area->currentSubWindow());
    return entry ? entry->document.get() : nullptr;
}

TMDIChild* CMainWorkspace::ActiveChild() const {
    const TEntry* entry = EntryOf(m_area->currentSubWindow());
    return entry ? entry->child : nullptr;
}

int CMainWorkspace::Count() const {
    return static_cast<int>(m_area->subWindowList().size());
}

std::vector<CDocument*> CMainWorkspace::DocWindows() const {
    std::vector<CDocument*> documents;
    for (const QMdiSubWindow* sub : m_area->subWindowList())
        if (const TEntry* entry = EntryOf(sub)) documents.push_back(entry->document.get());
    return documents;
}

void CMainWorkspace::ActivateDocWindow(int index) {
    const QList<QMdiSubWindow*> subs = m_area->subWindowList();
    if (index < 0 || index >= subs.size()) return;
    QMdiSubWindow* sub = subs[index];
    if (sub->isMinimized()) sub->showNormal();
    m_area->setActiveSubWindow(sub);
}

CDocument* CMainWorkspace::AddDocWindow() {
    TDocWindowParts parts = m_makeDocWindow ? m_makeDocWindow(m_host) : TDocWindowParts{};
    if (!parts.widget || !parts.document) {
        delete parts.widget;
        return nullptr;
    }
    CDocument* document = parts.document.get();
    QMdiSubWindow* sub = m_area->addSubWindow(parts.widget);
    // Entry and connection are in place before the window is shown and activated, so code reacting
    // to that already finds the document.
    m_documents.push_back({sub, std::move(parts.document), parts.child});
    // sub serves only as a key here: when destroyed is emitted it is no longer a whole
    // QMdiSubWindow and must not be dereferenced.
    QObject::connect(sub, &QObject::destroyed, &m_lifetime, [this, sub] { DocWindowGone(sub); });
    sub->show();
    m_area->setActiveSubWindow(sub);
    document->FormCreate();
    return document;
}

void CMainWorkspace::DocWindowGone(const QMdiSubWindow* sub) {
    const auto entry =
        std::find_if(m_documents.begin(), m_documents.end(), [sub](const TEntry& e) { return e.sub == sub; });
    if (entry == m_documents.end()) return;
    // The document is kept until the event loop runs again, so a call of its own that led to the
    // closing can still return through it.
    m_closed.push_back(std::move(entry->document));
    m_documents.erase(entry);
    // Only the first arrival sets the timer; three windows closed in one go are freed by one
    // clear().
    if (m_closed.size() == 1) QTimer::singleShot(0, &m_lifetime, [this] { m_closed.clear(); });
}

void CMainWorkspace::RemoveDocWindow(CDocument* document) {
    const auto entry = std::find_if(m_documents.begin(), m_documents.end(),
                                    [document](const TEntry& e) { return e.document.get() == document; });
    // The sub-window's end takes its entry away.
    if (entry != m_documents.end()) delete entry->sub;
}

void CMainWorkspace::RemoveAll() {
    // Copied first, because each delete erases its entry from m_documents through DocWindowGone
    // and would invalidate a loop over it.
    std::vector<const QMdiSubWindow*> subs;
    for (const TEntry& entry : m_documents) subs.push_back(entry.sub);
    for (const QMdiSubWindow* sub : subs) delete sub;
    // Frees at once instead of waiting for the timer, so no document's own call may be running
    // here.
    m_closed.clear();
}

void CMainWorkspace::SetChildViewSetting(CDocument* window) {
    // Ready comes last: the watch timer leaves a window that is not ready alone, so its panel
    // refresh waits for the first view.
    window->FirstView(m_system->fitZoom);
    window->SetReady();
}

// The window was laid out at its size when it was created and the first view drew the page into
// it: a resize now would draw the same picture again. The navigator shows the new page.
void CMainWorkspace::ShowNewPage(CDocument* window) {
    SetChildViewSetting(window);
    m_host.status.FormUpdate(muNaviView);
}

void CMainWorkspace::CreateDocument(const TNewDocument& page) {
    CDocument* document = AddDocWindow();
    if (!document) return;
    // Without memory for the page the window is of no use.
    if (!document->InitializePage(page)) {
        RemoveDocWindow(document);
        return;
    }
    ShowNewPage(document);
}

CDocument* CMainWorkspace::CreateNewChild(std::unique_ptr<CMangaEngine> page) {
    // A null page makes no window; if the window fails, the page is freed on return.
    CDocument* document = page ? AddDocWindow() : nullptr;
    if (!document) return nullptr;
    document->AdoptPage(std::move(page), {});
    ShowNewPage(document);
    return document;
}

} // namespace kiln
