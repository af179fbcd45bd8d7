#pragma once
// The Select menu's commands that exist so far: select all, deselect and invert, and the
// selection made from the active layer's pixels, alone or added to the selection. Each acts on
// the active document window, which is laid out again afterwards.
namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CSelectCommands {
public:
    explicit CSelectCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);

    // 0 everything, 1 nothing, 2 the selection inverted.
    void DoSelect(int kind);
    // The selection taken from the active layer's pixels, replacing the selection or added to it.
    void SelectImportLayer(bool add);

private:
    CCommandShell& m_shell;
};

} // namespace kiln
