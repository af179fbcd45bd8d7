/*
 * Registers four rows and forwards each one to the brush panel. The tool windows are looked up
 * again on every call, because they can still be null when the rows are registered. The previous
 * and next rows carry a predicate that asks the panel's list view. The two size rows carry none,
 * so the registry counts them as enabled even without tool windows, and running them then does
 * nothing.
 */
#include "app/mainwindow/commands/brush_commands.h"

#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/commands/command_ids.h"

namespace kiln {

void CBrushCommands::Register(CCommandRegistry& registry) {
    // Takes one of the list view's index methods, so both directions share one test; -1 or missing
    // tool windows disables the row.
    const auto whileThere = [this](int (CMangaBrushListView::*step)() const) {
        return [this, step] {
            CToolPanelSet* tools = m_shell.ToolWindows();
            return tools && (tools->Brush().ListView().*step)() != -1;
        };
    };
    TCommand prev = Command(kActionBrushPrev, this, &CBrushCommands::ActionBrushPrevExecute);
    prev.enabled = whileThere(&CMangaBrushListView::PrevIndex);
    registry.Add(std::move(prev));
    TCommand next = Command(kActionBrushNext, this, &CBrushCommands::ActionBrushNextExecute);
    next.enabled = whileThere(&CMangaBrushListView::NextIndex);
    registry.Add(std::move(next));
    registry.Add(Command(kActionBrushLarge, this, &CBrushCommands::ActionBrushLargeExecute));
    registry.Add(Command(kActionBrushSmall, this, &CBrushCommands::ActionBrushSmallExecute));
}

void CBrushCommands::ActionBrushPrevExecute() {
    if (CToolPanelSet* tools = m_shell.ToolWindows()) tools->Brush().OnPrevBrush();
}

void CBrushCommands::ActionBrushNextExecute() {
    if (CToolPanelSet* tools = m_shell.ToolWindows()) tools->Brush().OnNextBrush();
}

void CBrushCommands::ActionBrushLargeExecute() {
    if (CToolPanelSet* tools = m_shell.ToolWindows()) tools->Brush().OnLargeSize();
}

void CBrushCommands::ActionBrushSmallExecute() {
    if (CToolPanelSet* tools = m_shell.ToolWindows()) tools->Brush().OnSmallSize();
}

} // namespace kiln
