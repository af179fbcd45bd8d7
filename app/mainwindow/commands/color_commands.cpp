/*
 * Turns two small tables into registry rows that share one handler per table, and adds a separate
 * row for the palette lock. Each handler fetches the tool windows when it runs and does nothing
 * while they are null.
 */
#include "app/mainwindow/commands/color_commands.h"

#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/commands/command_ids.h"

namespace kiln {

namespace {

struct TArgumentRow {
    const char* id;
    int argument;
};

constexpr TArgumentRow kOperations[] = {{kActionColorInit, 0},
                                        {kActionColorSwap, 1},
                                        {kActionColorForeBg, 2},
                                        {kActionColorTrans, 3},
                                        {kActionColorToggle, 4}};
// Numbered apart from the operations above: 0 here goes to SetPickerType, not to ColorOperation.
constexpr TArgumentRow kPickers[] = {{kActionColorBar, 0}, {kActionColorWheel, 1}};

} // namespace

void CColorCommands::Register(CCommandRegistry& registry) {
    // The argument is copied into the command, and a run without an explicit argument hands it
    // back: kActionColorTrans ends in ColorOperation(3).
    for (const TArgumentRow& row : kOperations)
        registry.Add(Command(row.id, this, &CColorCommands::ColorOperation, row.argument));
    for (const TArgumentRow& row : kPickers)
        registry.Add(Command(row.id, this, &CColorCommands::ColorPickerType, row.argument));
    registry.Add(Command(kActionColorLockPalette, this, &CColorCommands::ActionColorLockPaletteExecute));
}

void CColorCommands::ColorOperation(int operation) {
    if (CToolPanelSet* tools = m_shell.ToolWindows()) tools->Colour().ColorOperation(operation);
}

void CColorCommands::ColorPickerType(int type) {
    if (CToolPanelSet* tools = m_shell.ToolWindows()) tools->Colour().SetPickerType(type);
}

void CColorCommands::ActionColorLockPaletteExecute() {
    // The new state is read from the panel at each run, so no copy is kept here.
    if (CToolPanelSet* tools = m_shell.ToolWindows()) tools->Palette().SetLocked(!tools->Palette().Locked());
}

} // namespace kiln
