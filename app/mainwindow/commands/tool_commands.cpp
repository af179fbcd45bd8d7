/*
 * Registers one command per tool bar button and passes its index on to the tool bar.
 */
#include "app/mainwindow/commands/tool_commands.h"

#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/toolpanels/tool_buttons.h"
#include "app/toolpanels/tool_panel_set.h"

namespace kiln {

void CToolCommands::Register(CCommandRegistry& registry) {
    for (int index = 0; index < kToolCount; ++index)
        registry.Add(Command(ToolCommandId(index), this, &CToolCommands::SelectTool, index));
}

// Without tool windows the choice is dropped. The index is not checked here; Register passes 0 to
// kToolCount - 1.
void CToolCommands::SelectTool(int index) {
    if (CToolPanelSet* tools = m_shell.ToolWindows()) tools->Toolbar().SetActiveTool(index, false);
}

} // namespace kiln
