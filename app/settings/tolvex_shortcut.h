#pragma once
// The shortcut table of the main window: every bindable command in menu order with its current
// binding. It is built with the default bindings, takes the user's from "shortcut.xml" at start,
// is changed by the shortcut editor and written back at close. It knows nothing of actions or
// windows: a list of records keyed by command id, where every lookup acts on the first record
// with the id and an unknown id changes nothing.
#include "core/control/shortcut_pattern.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

class CTolvexShortcut {
public:
    // The commands with their default bindings.
    CTolvexShortcut();

    // One record per command in menu order, named by its id, uncategorised and unbound.
    void PrepareList();
    // Every command unbound, then the default bindings; names and categories stay.
    void SetDefault();
    // Every command unbound; ids, names and categories stay.
    void ClearKey();
    void Add(const CShortcutPattern& pattern);
    // The command of the record's id takes its key and modifiers.
    void Overwrite(const CShortcutPattern& pattern);
    // Unbinds every record with the pattern's id.
    void Delete(const CShortcutPattern& pattern);
    void Translate(const std::wstring& id, const std::wstring& name, const std::wstring& category);

    // "Ctrl+Shift+S", "Left"; empty for an unbound command or an unknown id.
    std::wstring GetShortcut(const std::wstring& id) const;
    // Appends the records whose id begins with prefix, in menu order; an empty prefix selects
    // nothing.
    void GetCategory(std::vector<CShortcutPattern>& list, const std::wstring& prefix) const;
    // True when a command has the query's key and modifiers: the first such record goes into
    // found. The query's own command counts.
    bool IsDuplicate(const CShortcutPattern& query, CShortcutPattern& found) const;
    // The record of the id, or null.
    const CShortcutPattern* Find(const std::wstring& id) const;
    const std::vector<CShortcutPattern>& Patterns() const { return m_patterns; }

    // The editor changes the table in place; the main window keeps a copy to go back to when
    // the editor is not closed with OK.
    void Backup() { m_backup = m_patterns; }
    void Restore() { m_patterns = m_backup; }

    // Writes the bound commands to the shortcut file, replacing it whole: a failed or killed
    // save leaves the old file. False when it could not be written.
    bool Save(const std::filesystem::path& path) const;
    // Takes the file's bindings in place of all others when the file reads as XML with a
    // "Shortcut" root; false, and the table as it was, otherwise.
    bool Open(const std::filesystem::path& path);

    // Joins parts of a shortcut text with "+".
    static void AddString(std::wstring& text, const std::wstring& part);

private:
    CShortcutPattern* FindMutable(const std::wstring& id);

    std::vector<CShortcutPattern> m_patterns;
    std::vector<CShortcutPattern> m_backup;
};

} // namespace kiln
