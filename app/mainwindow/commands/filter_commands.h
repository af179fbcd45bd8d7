#pragma once
// The Filter menu's commands. None exists yet: its entries stay disabled and its keys go where they
// would go without them, until the commands come as rows of this class.
namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CFilterCommands {
public:
    explicit CFilterCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& /*registry*/) {}

private:
    [[maybe_unused]] CCommandShell& m_shell;
};

} // namespace kiln
