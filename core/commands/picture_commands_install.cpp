/*
 * Takes a copy of the current command table, replaces the division, material and clipboard rows,
 * and stores the whole table back, which keeps the other rows. The lambdas give their commands the
 * fixed answer 0.
 */
#include "core/commands/picture_commands_install.h"

#include "core/commands/clipboard_commands.h"
#include "core/commands/material_commands.h"
#include "core/commands/panel_division_commands.h"
#include "core/control/event_commands.h"

namespace kiln {

void InstallPictureCommands() {
    TEventCommands table = EventCommands();
    table.divFrame = [](CMangaEvent* event, int x0, int y0, int x1, int y1, bool noMargin) {
        EventDivFrame(event, x0, y0, x1, y1, noMargin);
        return 0;
    };
    table.deleteMaterial = [](CMangaEvent* event, const char* label) {
        EventDeleteMaterial(event, label);
        return 0;
    };
    table.upperMaterial = [](CMangaEvent* event, const char* label) {
        EventUpperMaterial(event, label);
        return 0;
    };
    table.lowerMaterial = [](CMangaEvent* event, const char* label) {
        EventLowerMaterial(event, label);
        return 0;
    };
    // Stored without a wrapper, so the table's caller gets EventCut's own return value.
    table.cut = &EventCut;
    table.copy = [](CMangaEvent* event) {
        EventCopy(event);
        return 0;
    };
    SetEventCommands(table);
}

} // namespace kiln
