#pragma once
// The caption tables of the dialogs, one per dialog.
#include "app/i18n/caption_table.h"

#include <string_view>

namespace kiln {

const TCaptionTable& NewDialogCaptions();

// The table of the dialog with this instance name; null when it has none.
const TCaptionTable* DialogCaptions(std::string_view form);

} // namespace kiln
