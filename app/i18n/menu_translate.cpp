/*
 * Passes the main window's table to the Translate overload that takes no window.
 */
#include "app/i18n/menu_translate.h"

#include "app/i18n/caption_builder.h"

namespace kiln {

void TolvexMenuTranslate(const TCaptionTable& mainMenu) {
    Translate(mainMenu);
}

} // namespace kiln
