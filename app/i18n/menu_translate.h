#pragma once
// The main window's caption translation, run once at its first activation, before it opens the
// document named on the command line or offers recovery. The dialogs, which this program makes
// when they are first asked for, translate at their own first showing (first_activation.h).
#include "app/i18n/caption_table.h"

namespace kiln {

void TolvexMenuTranslate(const TCaptionTable& mainMenu);

} // namespace kiln
