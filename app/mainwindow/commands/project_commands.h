#pragma once
// File > New Project: the new-project dialog, then the project file's place, refused in a folder
// that already holds a project; the project window then shows the new project's empty pages.
// Enabled while the project window is hidden.
namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CProjectCommands {
public:
    explicit CProjectCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);

    void ActionFileProjectExecute();

private:
    CCommandShell& m_shell;
};

} // namespace kiln
