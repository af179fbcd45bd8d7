// CTolvexShortcut::Save and Open: the table in "shortcut.xml".
#include "app/settings/tolvex_shortcut.h"

#include "core/control/shortcut_file.h"

namespace kiln {

bool CTolvexShortcut::Save(const std::filesystem::path& path) const {
    return WriteShortcutFile(path, m_patterns);
}

bool CTolvexShortcut::Open(const std::filesystem::path& path) {
    const auto read = ReadShortcutFile(path);
    if (!read) return false;
    // Clearing waits for a successful read. Commands the file omits then end up unbound, not at
    // their defaults, and Overwrite drops ids the table lacks.
    ClearKey();
    for (const CShortcutPattern& pattern : *read) Overwrite(pattern);
    return true;
}

} // namespace kiln
