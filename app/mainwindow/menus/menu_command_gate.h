#pragma once
// A command runs only when its entry in the main menu would be enabled, whichever way it comes (the
// menu, a key, a tool window, a popup): the keys of greyed entries must not act, above all while a
// transform floats over the page. A command no entry runs keeps its own rules.
#include "app/mainwindow/menus/menu_state.h"

#include <functional>
#include <string_view>

namespace kiln {

// The state of a top menu ("EditItem") as it would open now.
using TMenuStateOf = std::function<TMenuState(std::string_view menu)>;

// Whether some entry running the command is enabled; stateOf is asked only for the menus that hold
// such an entry, once each.
bool MenuEntryAllows(std::string_view command, const TMenuStateOf& stateOf);

} // namespace kiln
