#pragma once
// The document window as the main window's auto-save, recovery and close reach it: the auto-save
// state, the states that postpone it, the page a recovery hands over and the question before the
// program ends. The document window widget implements it beside CDocWindow; the main window finds
// it behind the MDI area's sub-windows.
#include "app/document/doc_page_window.h"

#include <memory>
#include <string>

namespace kiln {

class CMangaAutoSave;

class CDocShellWindow : public virtual CDocPageWindow {
public:
    // The window's auto-save state; the window notes each pointer release in it (Postponement).
    virtual CMangaAutoSave& AutoSaveState() = 0;

    // A pointer button is pressed on the canvas (the tool state machine's pressed flag).
    virtual bool ButtonPressed() const = 0;
    // A layer, part or object move waits for Enter or Esc: the page holds the hole it lifted.
    virtual bool MovePending() const = 0;

    // Recovery: the window takes the page read from an auto-save folder, the folder's id as its
    // own, the document's path as the page's title, and asks before closing even unedited.
    virtual void TakeRecoveredPage(std::unique_ptr<CMangaEngine> page, const std::string& id,
                                   const std::wstring& path) = 0;

    // The close question (offering to save an edited page): false keeps the window open. It
    // removes nothing: a quit cancelled at a later window leaves this one open, and its recovery
    // copy must stay.
    virtual bool FormCloseQuery() = 0;
    // The window goes for good, its close question answered: its auto-save copy and folder go.
    virtual void DiscardRecovery() = 0;
};

} // namespace kiln
