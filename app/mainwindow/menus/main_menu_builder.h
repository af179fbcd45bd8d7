#pragma once
// Builds the main window's menu bar from the menu table: every menu and entry named as the table
// names it and captioned in Japanese, the window's layout language. An entry runs its command from
// the command registry, with the entry's own argument where the table gives one; an entry whose
// command is not registered yet is disabled, and the entries that code captions at run time
// (recent lists, window list, saved rulers) start hidden with their named separator. Whenever a
// menu of the bar opens, its entries take their enabled state, check mark and caption from the
// registry, and then from the menu's state, which may disable, check, show, hide and caption
// them: an entry is enabled only when both its command and the state allow it.
//
// Beside the menus, one key action per bindable command carries its key for the whole
// application, so a key works while a tool window has the focus and a disabled entry never
// silences it; an action whose command is not registered yet stays disabled, and its key goes
// where it would go without it.
#include "app/i18n/caption_table.h"
#include "app/mainwindow/menus/menu_state.h"

#include <functional>
#include <string_view>

class QMenuBar;
class QWidget;

namespace kiln {
class CCommandRegistry;
}

// The state of a menu of the bar, by its name, asked as it opens.
using TMenuOpening = std::function<kiln::TMenuState(std::string_view menu)>;

// The property of an entry's action that holds its command's id.
inline constexpr char kMenuCommandProperty[] = "command";
// And the argument it runs the command with.
inline constexpr char kMenuArgumentProperty[] = "commandArgument";

void BuildMainMenu(QMenuBar* bar, const kiln::CCommandRegistry& commands, TMenuOpening opening);
// The menu table's captions as the caption builder reads them: one row per entry with a caption
// of its own in another language, found in the main window by its name. Entries the table keeps
// in every language, and those code captions, have no row.
kiln::TCaptionTable MainMenuCaptions();
// The key actions, children of owner named as the shortcut table names them.
void CreateKeyActions(QWidget* owner, const kiln::CCommandRegistry& commands);
// Writes each command's key beside its menu entry as owner's key actions carry them, now and
// whenever a key action's key changes, so the menus show the keys in force however they were
// bound. The key is shown after a tab, which Qt draws in the menu's key column without binding
// it: the key actions alone take the keys.
void ShowMenuKeys(QMenuBar* bar, const QWidget& owner);
