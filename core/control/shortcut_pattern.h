#pragma once
// One bindable command and its keyboard binding, copied by value between the shortcut table, the
// editor and the clash report. The key is the name of the key alone ("N", "F5", "PgDn", ";");
// an unbound command has an empty key and no modifier.
#include <string>

namespace kiln {

class CShortcutPattern {
public:
    CShortcutPattern() = default;
    // The name is the id until the table is translated.
    explicit CShortcutPattern(const std::wstring& id) : id(id), name(id) {}
    CShortcutPattern(const std::wstring& id, bool ctrl, bool shift, bool alt, const std::wstring& key)
        : id(id), name(id), ctrl(ctrl), shift(shift), alt(alt), key(key) {}

    // "Ctrl+", "Shift+", "Alt+" for the set modifiers, then the key: what the editor's list shows.
    std::wstring Text() const;
    bool Bound() const { return !key.empty(); }
    // Same key and modifiers.
    bool SameBinding(const CShortcutPattern& other) const {
        return key == other.key && ctrl == other.ctrl && shift == other.shift && alt == other.alt;
    }
    void Unbind() {
        key.clear();
        ctrl = shift = alt = false;
    }

    std::wstring id;
    std::wstring category;
    std::wstring name;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    std::wstring key;
};

} // namespace kiln
