#include "app/mainwindow/commands/edit_commands.h"

#include "app/docwindow/doc_host.h"
#include "app/docwindow/doc_window.h"
#include "app/docwindow/panels.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "core/base/key_state.h"

namespace kiln {

namespace {

constexpr unsigned short kVirtualKeySpace = 0x20;

} // namespace

void CEditCommands::Register(CCommandRegistry& registry) {
    registry.Add(Command("ActionEditUndo", this, &CEditCommands::ActionEditUndoExecute));
    registry.Add(Command("ActionEditRedo", this, &CEditCommands::ActionEditRedoExecute));
}

void CEditCommands::UndoRedo(int mode) {
    CDocWindow* document = m_shell.ActiveDocument();
    if (!document) return;
    // Space pans the view; a step taken under the hand would move the page away from it.
    if (IsKeydown(kVirtualKeySpace) || document->InHandMode() || !m_shell.EndFloating()) return;
    m_shell.Host().FormUpdate(document->UndoRedoAct(mode));
    if (CUndoPanel* undo = m_shell.Panels().FormUndo) undo->UpdateControl();
    m_shell.AfterSelectMenu();
}

} // namespace kiln
