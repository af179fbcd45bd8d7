#include "app/mainwindow/commands/tool_commands.h"

#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/toolpanels/tool_buttons.h"
#include "app/toolpanels/tool_panel_set.h"

#include <iterator>

namespace kiln {

namespace {

// In the order of the tool bar's buttons.
constexpr const char* kToolActions[] = {
    "ActionToolBrush",       "ActionToolEraser",        "ActionToolDot",           "ActionToolStamp",
    "ActionToolFillRect",    "ActionToolFillEllipse",   "ActionToolFillPolygon",   "ActionToolLine",
    "ActionToolFrame",       "ActionToolFrameRect",     "ActionToolObject",        "ActionToolDivide",
    "ActionToolBucket",      "ActionToolGrad",          "ActionToolText",          "ActionToolMove",
    "ActionToolSelectRect",  "ActionToolSelectEllipse", "ActionToolSelectPolygon", "ActionToolSelectLasso",
    "ActionToolSelectMagic", "ActionToolSelectPen",     "ActionToolSpoit",         "ActionToolRuler",
    "ActionToolHandMove",    "ActionToolHandRot",
};
static_assert(std::size(kToolActions) == kToolCount);

} // namespace

void CToolCommands::Register(CCommandRegistry& registry) {
    int index = 0;
    for (const char* id : kToolActions) registry.Add(Command(id, this, &CToolCommands::SelectTool, index++));
}

void CToolCommands::SelectTool(int index) {
    if (CToolPanelSet* tools = m_shell.ToolWindows()) tools->Toolbar().SetActiveTool(index, false);
}

} // namespace kiln
