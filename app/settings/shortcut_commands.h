#pragma once
// The commands that can carry a keyboard shortcut, as one table in the order of the main menu:
// each command's id (what "shortcut.xml" stores), the main window's action that runs it, its
// display name in the three interface languages and its default binding. The shortcut table,
// its file, the editor and the binding to the actions all read this one table.
#include "app/i18n/message_table.h"

#include <span>
#include <string>

namespace kiln {

enum TShortcutModifier : unsigned { kNoModifier = 0, kCtrl = 1, kShift = 2, kAlt = 4 };

struct TShortcutCommand {
    const wchar_t* id;
    // The command the key runs (kActionFileNew ...), which also names the main window's action.
    const char* action;
    // The display name; the Tool commands have none here and take the tool window's tool name.
    MessageText name;
    // ToolbarStr id of a Tool command's name, -1 for the others.
    int toolName;
    // The default key, null when the command is unbound by default, and its modifiers.
    const wchar_t* key;
    unsigned modifiers;
};

std::span<const TShortcutCommand> ShortcutCommands();

// The categories in the editor's order: "File", "Edit", "Select", "Filter", "View", "Snap",
// "Color", "Tool", "Layer", "Brush". Every id begins with exactly one of these words, and no
// word begins another's ids ("File" selects no "Filter" command).
inline constexpr int kShortcutCategoryCount = 10;
const wchar_t* ShortcutCategoryWord(int category);
// The category whose word begins the id; -1 for none.
int ShortcutCategoryOf(const std::wstring& id);

// The command's display name in the interface language.
std::wstring ShortcutCommandName(const TShortcutCommand& command);

} // namespace kiln
