#pragma once
// The Help menu's commands that exist so far: the settings folder opened in the file manager and
// the developer trace of pen, touch and button input (ticked while on).
namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CHelpCommands {
public:
    explicit CHelpCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);

    void ActionHelpFolderExecute();
    void HelpDevDebugWMItemClick();

private:
    CCommandShell& m_shell;
};

} // namespace kiln
