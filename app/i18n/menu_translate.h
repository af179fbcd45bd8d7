#pragma once
// The main window's caption translation, run once at its first activation, before it opens the
// document named on the command line or offers recovery: the main menu's captions, then each
// dialog's, in a fixed order. Every window the main window made is a form by then.
#include "app/i18n/caption_table.h"

#include <span>

namespace kiln {

// The dialogs' caption tables in the order they are applied.
std::span<const TCaptionTable> DialogCaptionTables();

void TolvexMenuTranslate(const TCaptionTable& mainMenu);

} // namespace kiln
