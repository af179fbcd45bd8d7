#pragma once
// The Edit menu's commands that exist so far: undo and redo on the active document window.
namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CEditCommands {
public:
    explicit CEditCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);

    void ActionEditUndoExecute() { UndoRedo(0); }
    void ActionEditRedoExecute() { UndoRedo(1); }
    // One undo (0) or redo (1) step; none while Space or the hand pans the view, or while the
    // artist keeps a transform open.
    void UndoRedo(int mode);

private:
    CCommandShell& m_shell;
};

} // namespace kiln
