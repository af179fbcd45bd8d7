#pragma once
// The state of the main window's menu entries, decided when a menu of the menu bar opens: from a
// snapshot of what the menus read (menu_facts.h), each top menu's rules give its entries,
// named by their object names, whether they are enabled, checked and shown and what they read.
// The menu bar applies it over what the command registry says: an entry is enabled only when
// both allow it, so the state never enables a command that does not exist, and it changes
// nothing but what the menu shows (keys still run their commands, which keep their own guards).
// Entries whose whole state is their command's (the recent lists, the saved rulers, the Tab
// entries) are left to the registry.
#include "app/mainwindow/menus/menu_facts.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kiln {

// What is set of one entry; an unset field leaves it as it is.
struct TItemState {
    std::optional<bool> enabled;
    std::optional<bool> checked;
    std::optional<bool> visible;
    // In the interface language.
    std::optional<std::wstring> caption;
};

using TMenuState = std::unordered_map<std::string, TItemState>;

// The entries of the top menu named menu ("FileItem" ... "HelpItem") and of its submenus; empty
// for another name.
TMenuState MenuState(std::string_view menu, const TMenuFacts& facts);

// The menus that first commit a floating layer move when they open.
bool MenuSettlesLayerMove(std::string_view menu);

// The caption without its "(&X)" accelerator group: "Levels(&L)..." reads "Levels...". A caption
// without one is returned as it is.
std::wstring RemoveKakko(std::wstring_view caption);

} // namespace kiln
