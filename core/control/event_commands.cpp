/*
 * Keeps one program-wide copy of the command table, its entries null until set.
 */
#include "core/control/event_commands.h"

namespace kiln {

namespace {
TEventCommands g_commands;
} // namespace

void SetEventCommands(const TEventCommands& commands) {
    g_commands = commands;
}

const TEventCommands& EventCommands() {
    return g_commands;
}

} // namespace kiln
