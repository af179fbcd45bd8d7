#pragma once
// What the tool windows ask of the main window beyond what a document window asks (TDocHost, whose
// active.AC() is the active document): the end of floating work before a panel acts, the frame the default
// layout is measured from, and the other panels. The main window implements it; the panels never
// include the main window.
#include "app/document/doc_host.h"
#include "app/document/panels.h"
#include "app/toolpanels/panel_layout.h"

#include <string_view>

class QWidget;

namespace kiln {

class CPanelHost {
public:
    virtual ~CPanelHost() = default;
    // Settings, update bits, the active document.
    virtual TDocHost DocHost() = 0;
    // Ends an anchor drag and a floating layer move and asks about an open transform: false when
    // the artist keeps the transform open.
    virtual bool EndFloating() = 0;
    virtual TLayoutFrame LayoutFrame() const = 0;
    virtual TPanels& Panels() = 0;
    // The window the tool windows stay above; null in tests.
    virtual QWidget* MainWidget() = 0;
    // The active document's window, to which a tool window passes wheel turns; null without one.
    virtual QWidget* ActiveDocumentWidget() const = 0;
    // Runs a main-window command by its id, a constant of core/commands/command_ids.h, for panel
    // items that do what a main-menu row does (the undo window's buttons, the layer panel's turns);
    // false when no such command runs.
    virtual bool RunCommand(std::string_view id) = 0;
};

} // namespace kiln
