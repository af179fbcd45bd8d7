/*
 * Reads the current command table, overwrites five entries and stores the whole table back.
 */
#include "core/commands/layer_commands_install.h"

#include "core/commands/layer_content_commands.h"
#include "core/commands/layer_move_commands.h"
#include "core/control/event_commands.h"

namespace kiln {

void InstallLayerCommands() {
    TEventCommands table = EventCommands();
    table.layerClear = &EventLayerClear;
    // Calls the overload without a colour, which fills with the drawing state's.
    table.layerFill = [](CMangaEvent* event) { return EventLayerFill(event); };
    table.layerMove = &EventLayerMove;
    table.layerMovePart = &EventLayerMovePart;
    table.layerRotate = &EventLayerRotate;
    SetEventCommands(table);
}

} // namespace kiln
