#pragma once
// The main menu as one table: every entry in menu order with its object name, its caption in the
// three interface languages and the command it runs, by its id in the command registry, with the
// argument the entry gives it. The menu is built from the Japanese captions; the English and
// Chinese ones are put on by name when the interface speaks another language. An entry followed
// by deeper entries is a submenu.
#include "app/i18n/message_table.h"
#include "core/text/language_index.h"

#include <span>
#include <string>

namespace kiln {

// The entry runs its command with the command's own argument.
inline constexpr int kOwnArgument = -1;

struct TMainMenuEntry {
    // 0 a menu of the menu bar, 1 an entry of it, 2 an entry of a submenu.
    int level;
    // The object name by which code and translators find the entry; null for an unnamed
    // separator.
    const char* name;
    // ja is null for a separator. en and zh are null for entries whose caption is the same in
    // every language (percentages, the tablet interfaces, the Help menu's own English entries)
    // or set by code at run time (recent lists, window list, saved rulers).
    MessageText caption;
    // The id of the command the entry runs (kActionFileNew ...); null for a separator and for an
    // entry that opens a menu or submenu.
    const char* command;
    // Its argument (the position in a recent list); kOwnArgument for the command's own.
    int argument = kOwnArgument;
};

std::span<const TMainMenuEntry> MainMenuTable();

inline bool IsSeparator(const TMainMenuEntry& entry) {
    return entry.caption.ja == nullptr;
}

// The entry's caption in an interface language (kLanguageJapanese ...); null where the entry has
// none of its own in that language and keeps the Japanese one.
inline const wchar_t* CaptionIn(const TMainMenuEntry& entry, int language) {
    return language == kLanguageEnglish   ? entry.caption.en
           : language == kLanguageChinese ? entry.caption.zh
                                          : entry.caption.ja;
}

// A path or title as an entry shows it: its ampersands are shown, not taken as the entry's key.
std::wstring EntryText(const std::wstring& text);

} // namespace kiln
