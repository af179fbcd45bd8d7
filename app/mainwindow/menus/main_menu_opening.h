#pragma once
// What the main window does when a menu of its menu bar opens: the File, Edit, Select, Filter and
// Tool menus first commit a floating layer move, so that their entries see the settled page;
// then the menu's state is taken from the window as it now is; the View menu ends as a menu
// command does (held keys forgotten, the document laid out, navigator and undo list refreshed).
#include "app/mainwindow/menus/menu_state.h"

#include <string_view>

class TMainForm;

namespace kiln {

TMenuState MenuOpening(TMainForm& form, std::string_view menu);

} // namespace kiln
