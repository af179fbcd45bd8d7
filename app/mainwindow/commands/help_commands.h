#pragma once
// The Help menu's commands that exist so far: the language of the interface, the settings folder
// opened in the file manager and the developer trace of pen, touch and button input (ticked while
// on).
namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CHelpCommands {
public:
    explicit CHelpCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);

    void ActionHelpFolderExecute();
    void HelpDevDebugWMItemClick();
    // 0 automatic, 1 Japanese, 2 English, 3 Chinese. Another language than the current one is
    // stored and the program closes, telling the artist to start it again; the current one
    // changes nothing.
    void ChooseLanguage(int index);

private:
    CCommandShell& m_shell;
};

} // namespace kiln
