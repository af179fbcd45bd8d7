#include "app/i18n/dialog_captions.h"

#include <array>
#include <functional>

namespace kiln {

const TCaptionTable* DialogCaptions(std::string_view form) {
    static const std::array<std::reference_wrapper<const TCaptionTable>, 1> kTables{NewDialogCaptions()};
    for (const TCaptionTable& table : kTables)
        if (form == table.form) return &table;
    return nullptr;
}

} // namespace kiln
