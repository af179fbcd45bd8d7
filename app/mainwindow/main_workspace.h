#pragma once
// The main window's workspace of document windows: the sub-windows of its MDI area, the active one,
// and new ones, made by the document-window maker, shown and activated in the area, their forms
// created and, once they hold a page, given their first view.
#include "app/mainwindow/open_road.h"

#include <functional>

class QMdiArea;
class QWidget;
class TMDIChild;

namespace kiln {

class CDocHost;
class CMangaEngine;
class CMangaSystem;
struct TNewDocument;

class CMainWorkspace : public CDocWindowFactory {
public:
    // Makes the widget of a new document window; it must also be a CDocWindow.
    using DocWindowMaker = std::function<QWidget*(CDocHost& host)>;

    // host: what the new windows are handed; system: the zoom rule of a first view.
    CMainWorkspace(QMdiArea* area, CDocHost& host, const CMangaSystem* system);
    void SetDocWindowMaker(DocWindowMaker maker) { m_makeDocWindow = std::move(maker); }

    QMdiArea* Area() const { return m_area; }
    // The active document window, or null; as the document window widget.
    CDocWindow* ActiveDocWindow() const override;
    TMDIChild* ActiveChild() const;
    int Count() const;
    std::vector<CDocWindow*> DocWindows() const override;
    // The window at the index of DocWindows becomes active, in its normal state when it was
    // minimised.
    void ActivateDocWindow(int index);

    CDocWindow* AddDocWindow() override;
    // Takes a window away again, with its sub-window.
    void RemoveDocWindow(CDocWindow* document);
    void SetChildViewSetting(CDocWindow* window) override;
    // A new document window with a blank page; none when the page cannot be had.
    void CreateDocument(const TNewDocument& page);
    // A new document window around a page made here (from a picture), titled as a new page;
    // null, the page dropped, when no window can be had.
    CDocWindow* CreateNewChild(std::unique_ptr<CMangaEngine> page);

private:
    QMdiArea* m_area;
    CDocHost& m_host;
    const CMangaSystem* m_system;
    DocWindowMaker m_makeDocWindow;
};

} // namespace kiln
