#pragma once
// The Help menu's commands that exist so far: the about box, the language of the interface, the
// settings folder opened in the file manager, and the developer's trace of pen, touch and button
// input and fast native save (each ticked while on).
#include <functional>

namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CHelpCommands {
public:
    explicit CHelpCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);
    // Shows the about box modally; Help > Version stays disabled until it is given.
    void SetAboutBox(std::function<void()> show) { m_showAbout = std::move(show); }

    // The about box, then the menu refresh.
    void ActionHelpVersionExecute();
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
    std::function<void()> m_showAbout;
};

} // namespace kiln
