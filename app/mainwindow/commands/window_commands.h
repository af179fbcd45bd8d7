#pragma once
// The Window menu's commands: the navigator, layer, layer information, brush, brush size, colour,
// palette and undo windows shown or hidden (their entries ticked while shown), Tab hiding the tool
// windows and bringing them back (its entry says which it does next), the Tab settings and the
// default places of every window, both only while the tool windows show. Below them, the document
// windows: one entry each for the first five, captioned with the page's title and ticked for the
// active one; choosing one makes it active.
#include <string>

namespace kiln {

class CCommandRegistry;
class CCommandShell;
class CTabPanel;

class CWindowCommands {
public:
    explicit CWindowCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);

    void ActionWindowNaviExecute();
    void ActionWindowLayerExecute();
    void ActionWindowLayerInfoExecute();
    void ActionWindowBrushExecute();
    void ActionWindowBrushControlExecute();
    void ActionWindowColorExecute();
    void ActionWindowPaletteExecute();
    void ActionWindowUndoExecute();
    void ActionWindowTabExecute();
    void ActionWindowTabSettingsExecute();
    // Asks first; OK lays every tool window and the document windows' default place out anew.
    void ActionWindowInitExecute();
    // The active document window's place becomes the one new document windows open at; nothing
    // while it is maximised or minimised.
    void ActionWindowCanvasFixExecute();
    // Document window k (0..4) of the list becomes active, in its normal state when it was
    // minimised.
    void MDIChildItemClick(int index);

    // False while Tab has hidden the tool windows.
    bool PanelsShown() const { return m_panelsShown; }
    std::wstring TabCaption() const;

private:
    void TogglePanel(CTabPanel* panel);
    bool Shown(const CTabPanel* panel) const;
    // "&k title" of document window index, empty without one.
    std::wstring DocumentCaption(int index) const;

    CCommandShell& m_shell;
    bool m_panelsShown = true;
};

} // namespace kiln
