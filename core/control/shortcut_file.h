#pragma once
// "shortcut.xml": root "Shortcut" with one "Action" element per bound command, each with "id",
// "key", "ctrl", "shift", "alt". The file is the user's and may come from another machine or be
// damaged, so reading checks nothing against the program's commands: the table that takes the
// bindings ignores ids it does not know.
#include "core/control/shortcut_pattern.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace kiln {

// The bindings in document order, an element with modifiers but no key read as unbound; nothing
// when the file does not read as XML with a "Shortcut" root.
std::optional<std::vector<CShortcutPattern>> ReadShortcutFile(const std::filesystem::path& path);
// Writes the bound patterns, replacing the file whole: a failed or killed save leaves the old
// file. False when it could not be written.
bool WriteShortcutFile(const std::filesystem::path& path, const std::vector<CShortcutPattern>& patterns);

} // namespace kiln
