#pragma once
// The Help menu's commands that exist so far: the language of the interface, the settings folder
// opened in the file manager, and the developer's trace of pen, touch and button input and fast
// native save (each ticked while on).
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
    // The developer's fast writer of the program's own files, which copies unedited layers out of
    // the file being overwritten; off at start, ticked while on.
    void HelpSaveWQMFastItemClick() { m_saveWQMFast = !m_saveWQMFast; }
    bool SaveWQMFast() const { return m_saveWQMFast; }

private:
    CCommandShell& m_shell;
    bool m_saveWQMFast = false;
};

} // namespace kiln
