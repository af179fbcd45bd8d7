#pragma once
// The Snap menu's commands. Of them only the page's saved rulers exist yet: Save... keeps the
// current brush ruler under a name with the page, and the entries under it bring one back. The
// ruler modes' entries stay disabled until their commands come as rows of this class.
namespace kiln {

class CCommandRegistry;
class CCommandShell;

class CSnapCommands {
public:
    explicit CSnapCommands(CCommandShell& shell) : m_shell(shell) {}
    void Register(CCommandRegistry& registry);

    // Asks a name and puts the current brush ruler first in the active page's list; the page is
    // not marked as changed (the list goes with its next save).
    void SaveSnap();
    // The page's ruler at the index becomes the current brush ruler and the first of the list.
    void LoadSnap(int index);

private:
    // A brush ruler is placed and of a kind a page keeps, on an active page.
    bool Savable() const;

    CCommandShell& m_shell;
};

} // namespace kiln
