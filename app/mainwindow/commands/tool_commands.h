#pragma once
// The Tool menu's commands: one row per tool bar button, the button's index as its argument. A
// tool chosen here is a choice by hand, as a click on the tool bar is.
namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CToolCommands {
public:
    explicit CToolCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);

    void SelectTool(int index);

private:
    CCommandShell& m_shell;
};

} // namespace kiln
