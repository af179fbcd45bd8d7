/*
 * Finds a text by id, or takes a single one, and returns its wording for the current language, or
 * an empty string if the id or the language is unknown.
 */
#include "app/i18n/message_table.h"

#include "core/text/language_index.h"

#include <algorithm>
#include <array>

namespace kiln {

std::wstring LookupMessage(std::span<const MessageRow> rows, int id) {
    const auto row = std::ranges::find(rows, id, &MessageRow::id);
    if (row == rows.end()) return {};
    switch (SLocale()) {
    case kLanguageJapanese:
        return row->text.ja;
    case kLanguageEnglish:
        return row->text.en;
    case kLanguageChinese:
        return row->text.zh;
    default:
        return {};
    }
}

std::wstring InterfaceText(const MessageText& text) {
    // A one-row table with id 0 reuses the language choice above; the temporary array outlives the
    // call.
    return LookupMessage(std::array{MessageRow{0, text}}, 0);
}

} // namespace kiln
