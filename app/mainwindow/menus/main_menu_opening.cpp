/*
 * Answers an opening menu with its state, settling the floating layer move first because the facts
 * gathered next must describe the committed page.
 */
#include "app/mainwindow/menus/main_menu_opening.h"

#include "app/mainwindow/main_form.h"
#include "app/mainwindow/menus/menu_facts.h"

namespace kiln {

TMenuState MenuOpening(TMainForm& form, std::string_view menu) {
    if (MenuSettlesLayerMove(menu)) form.DocHost().active.EndFloatingLayerMove();
    TMenuState state = MenuState(menu, GatherMenuFacts(form, menu));
    if (menu == "ViewItem") form.AfterSelectMenu();
    return state;
}

} // namespace kiln
