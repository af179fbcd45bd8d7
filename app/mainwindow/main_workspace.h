#pragma once
// The main window's workspace of document windows: the sub-windows of its MDI area, the active one,
// and new ones, made by the document-window maker, shown and activated in the area, their forms
// created and, once they hold a page, given their first view.
#include "app/document/document.h"
#include "app/mainwindow/open/open_road.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QWidget;
class TMDIChild;

namespace kiln {

class CMangaEngine;
class CMangaSystem;
struct TNewDocument;

// A new document window as the maker hands it over: its widget, the document it shows, which the
// workspace then owns, and the program's document window when it is one (tests hand windows of
// their own).
struct TDocWindowParts {
    QWidget* widget = nullptr;
    std::unique_ptr<CDocument> document;
    TMDIChild* child = nullptr;
};

// The program's document window around a new document; empty parts when memory runs short.
TDocWindowParts NewDocWindow(const TDocHost& host, const TDrawingState& drawing);
// A test's window, which makes its document and hands it over.
template <class Window> TDocWindowParts DocWindowParts(Window* window) {
    return {window, window->TakeDocument()};
}

class CMainWorkspace : public CDocWindowFactory {
public:
    // Makes a new document window; empty parts when none can be had.
    using DocWindowMaker = std::function<TDocWindowParts(const TDocHost& host)>;

    // host: what the new windows are handed; system: the zoom rule of a first view.
    CMainWorkspace(QMdiArea* area, const TDocHost& host, const CMangaSystem* system);
    ~CMainWorkspace() override;
    void SetDocWindowMaker(DocWindowMaker maker) { m_makeDocWindow = std::move(maker); }

    QMdiArea* Area() const { return m_area; }
    // The document of the active window, or null.
    CDocument* ActiveDocWindow() const override;
    TMDIChild* ActiveChild() const;
    int Count() const;
    std::vector<CDocument*> DocWindows() const override;
    // The window at the index of DocWindows becomes active, in its normal state when it was
    // minimised.
    void ActivateDocWindow(int index);

    CDocument* AddDocWindow() override;
    // Takes a window away again, with its sub-window.
    void RemoveDocWindow(CDocument* document);
    // Every document window goes, while what they were handed still stands.
    void RemoveAll();
    void SetChildViewSetting(CDocument* window) override;
    // A new document window with a blank page; none when the page cannot be had.
    void CreateDocument(const TNewDocument& page);
    // A new document window around a page made here (from a picture), titled as a new page;
    // null, the page dropped, when no window can be had.
    CDocument* CreateNewChild(std::unique_ptr<CMangaEngine> page);

private:
    struct TEntry {
        const QMdiSubWindow* sub;
        std::unique_ptr<CDocument> document;
        TMDIChild* child;
    };
    // The first view of a window made for a page made here, and the navigator told of it.
    void ShowNewPage(CDocument* window);
    // The entry of a sub-window, null for a sub-window that holds no document.
    const TEntry* EntryOf(const QMdiSubWindow* sub) const;
    // A sub-window is going: its entry leaves the list, its document waits for its window to go.
    void DocWindowGone(const QMdiSubWindow* sub);

    QMdiArea* m_area;
    // The document of every window in the area, beside its sub-window; an entry goes with its
    // sub-window.
    std::vector<TEntry> m_documents;
    // Documents whose windows went: a sub-window says it goes before its window does, so its
    // document is deleted once control is back in the event loop (or with the workspace).
    std::vector<std::unique_ptr<CDocument>> m_closed;
    // Ends the entries' watch on their sub-windows with the workspace, which the main window
    // destroys before its area.
    QObject m_lifetime;
    const TDocHost m_host;
    const CMangaSystem* m_system;
    DocWindowMaker m_makeDocWindow;
};

} // namespace kiln
