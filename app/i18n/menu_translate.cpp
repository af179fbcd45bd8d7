#include "app/i18n/menu_translate.h"

#include "app/i18n/caption_builder.h"

namespace kiln {

std::span<const TCaptionTable> DialogCaptionTables() {
    return {};
}

void TolvexMenuTranslate(const TCaptionTable& mainMenu) {
    Translate(mainMenu);
    for (const TCaptionTable& table : DialogCaptionTables()) Translate(table);
}

} // namespace kiln
