/*
 * Walks the menu table for the entries that run a command and allows it as soon as one of them is
 * enabled in its menu's state.
 */
#include "app/mainwindow/menus/menu_command_gate.h"

#include "app/mainwindow/menus/main_menu_table.h"

#include <map>
#include <string>

namespace kiln {

namespace {

bool StateAllows(const TMenuState& state, const char* name) {
    if (!name) return true;
    const auto item = state.find(name);
    // A missing item or an unset field allows the entry; only an explicit false forbids it.
    return item == state.end() || item->second.enabled.value_or(true);
}

} // namespace

bool MenuEntryAllows(std::string_view command, const TMenuStateOf& stateOf) {
    std::map<std::string, TMenuState, std::less<>> states;
    const char* menu = nullptr;
    // The submenu the entry stands in: a greyed submenu opens nothing, so its entries are greyed.
    const char* submenu = nullptr;
    bool entered = false;
    for (const TMainMenuEntry& entry : MainMenuTable()) {
        if (entry.level == 0) menu = entry.name;
        // Plain level 1 entries land here too, but the name is used only for level 2 rows, whose
        // parent is the last level 1 row before them.
        if (entry.level == 1) submenu = entry.name;
        if (!entry.command || command != entry.command || !menu) continue;
        entered = true;
        auto state = states.find(menu);
        if (state == states.end()) state = states.emplace(menu, stateOf(menu)).first;
        if (StateAllows(state->second, entry.name) &&
            (entry.level < 2 || StateAllows(state->second, submenu)))
            return true;
    }
    return !entered;
}

} // namespace kiln
