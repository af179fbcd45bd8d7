#pragma once
// What the menu commands ask of the main window: the active document window, the panels and
// tool windows, the settings, the dialogs, and the roads that make, open and close documents.
// Each menu's command class holds one; the main window lends it, tests a fake.
#include "app/document/doc_host.h"

#include <memory>
#include <optional>
#include <vector>

namespace kiln {

class CDocument;
class CMainDialogs;
class CMangaEngine;
class COpenRoad;
class CToolPanelSet;
struct TNewDocument;
struct TPanels;

// A document window's place in the document area.
struct TWindowPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class CCommandShell {
public:
    virtual ~CCommandShell() = default;

    // The active document window, null without one.
    virtual CDocument* ActiveDocument() const = 0;
    // The document windows in the order of the Window menu's list; the one at the index becomes
    // the active one, brought back to its normal state when it was minimised.
    virtual std::vector<CDocument*> DocumentWindows() const = 0;
    virtual void FocusDocument(int index) = 0;
    // The active document window's place; nothing without one or while it is maximised or
    // minimised.
    virtual std::optional<TWindowPlace> ActiveDocumentPlace() const = 0;
    // After a command: the active document forgets held keys and is laid out again; the
    // navigator and the undo list refresh.
    virtual void AfterSelectMenu() = 0;
    // Settles floating work first; false when the artist keeps a transform open.
    virtual bool EndFloating() = 0;
    // Update bits, settings, relayout and what new windows are placed by.
    virtual TDocHost Host() = 0;
    virtual TPanels& Panels() = 0;
    // The tool bar, brush, colour and snap windows; null before they are made.
    virtual CToolPanelSet* ToolWindows() = 0;
    // The new-document, colour-management and shortcut dialogs.
    virtual CMainDialogs& Dialogs() = 0;

    // A new document window with a blank page; nothing when the page cannot be had.
    virtual void CreateDocument(const TNewDocument& page) = 0;
    // A new document window around a page made from a picture; null when no window can be had.
    virtual CDocument* CreateNewChild(std::unique_ptr<CMangaEngine> page) = 0;
    // Opening files, templates and the recent lists.
    virtual COpenRoad& OpenRoad() = 0;
    // The active document window closes, asking about its changes; the program ends.
    virtual void CloseActiveDocument() = 0;
    virtual void Quit() = 0;

    // Reopens the pen reader with the tablet settings; false without one or under a stroke.
    virtual bool ResetTablet() = 0;

    // The developer trace of pen, touch and button input.
    virtual bool MessageLog() const = 0;
    virtual void SetMessageLog(bool on) = 0;
};

} // namespace kiln
