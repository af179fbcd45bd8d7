#pragma once
// The File menu's commands: new, open and the recent lists, save, save as, close, the shortcut
// editor and quit. Each acts on the active document window and does nothing without one, except
// New, Open, the recent lists, the shortcut editor and Quit.
#include "app/mainwindow/commands/render_commands.h"

#include <string>

namespace kiln {

class CCommandRegistry;
class CCommandShell;
class CMRU;

// The caption of entry index of a recent list in its submenu: its key ("&1" to "&9", then "&0",
// "&q" to "&y"), two blanks and the path; empty past the list's end.
std::wstring RecentEntryCaption(const CMRU& list, int index);

class CFileCommands {
public:
    CFileCommands(CCommandShell& shell, const TDrawingState& drawing)
        : m_shell(shell), m_render(shell, drawing) {}
    void Register(CCommandRegistry& registry);

    void ActionFileNewExecute();
    void ActionFileOpenExecute();
    void ActionFileSaveExecute();
    void ActionFileSaveAsExecute();
    void ActionFileCloseExecute();
    void ActionFileShortcutExecute();
    void ActionFileQuitExecute();
    // Item n of each recent submenu stands for entry n of its list.
    void OpenMRUFile(int index);
    void OpenMRUFolder(int index);
    void SaveMRUFolder(int index);
    // New via clipboard and the page flattened.
    CRenderCommands& Render() { return m_render; }

private:
    CCommandShell& m_shell;
    CRenderCommands m_render;
};

} // namespace kiln
