/*
 * Keeps the bindings as a vector of records, searched from the front, so its order is both the
 * menu order and the precedence among equal ids. The constructor first lays down one record per
 * command and then writes the defaults into them; the order matters because Overwrite fills
 * existing records and adds none. Binding changes leave name and category alone, and Translate
 * leaves the binding alone.
 */
#include "app/settings/tolvex_shortcut.h"

#include "app/settings/shortcut_commands.h"

#include <algorithm>

namespace kiln {

CTolvexShortcut::CTolvexShortcut() {
    PrepareList();
    SetDefault();
}

void CTolvexShortcut::PrepareList() {
    // Names and categories go with the old records, so Translate has to run again afterwards.
    m_patterns.clear();
    for (const TShortcutCommand& command : ShortcutCommands()) Add(CShortcutPattern(command.id));
}

void CTolvexShortcut::SetDefault() {
    // The loop skips commands without a default key; unless cleared here, they would keep the
    // user's key.
    ClearKey();
    for (const TShortcutCommand& command : ShortcutCommands()) {
        if (!command.key) continue;
        Overwrite(CShortcutPattern(command.id, command.modifiers & kCtrl, command.modifiers & kShift,
                                   command.modifiers & kAlt, command.key));
    }
}

void CTolvexShortcut::ClearKey() {
    for (CShortcutPattern& pattern : m_patterns) pattern.Unbind();
}

void CTolvexShortcut::Add(const CShortcutPattern& pattern) {
    m_patterns.push_back(pattern);
}

CShortcutPattern* CTolvexShortcut::FindMutable(const std::wstring& id) {
    const auto found = std::ranges::find(m_patterns, id, &CShortcutPattern::id);
    return found == m_patterns.end() ? nullptr : &*found;
}

// The pointer aims into m_patterns, so a later Add, PrepareList or Restore can leave it dangling.
const CShortcutPattern* CTolvexShortcut::Find(const std::wstring& id) const {
    const auto found = std::ranges::find(m_patterns, id, &CShortcutPattern::id);
    return found == m_patterns.end() ? nullptr : &*found;
}

void CTolvexShortcut::Overwrite(const CShortcutPattern& pattern) {
    CShortcutPattern* target = FindMutable(pattern.id);
    if (!target) return;
    target->key = pattern.key;
    target->ctrl = pattern.ctrl;
    target->shift = pattern.shift;
    target->alt = pattern.alt;
}

void CTolvexShortcut::Delete(const CShortcutPattern& pattern) {
    // Goes on past the first match, unlike Overwrite.
    for (CShortcutPattern& target : m_patterns)
        if (target.id == pattern.id) target.Unbind();
}

void CTolvexShortcut::Translate(const std::wstring& id, const std::wstring& name,
                                const std::wstring& category) {
    CShortcutPattern* target = FindMutable(id);
    if (!target) return;
    target->name = name;
    target->category = category;
}

void CTolvexShortcut::AddString(std::wstring& text, const std::wstring& part) {
    if (!text.empty()) text += L'+';
    text += part;
}

std::wstring CTolvexShortcut::GetShortcut(const std::wstring& id) const {
    const CShortcutPattern* pattern = Find(id);
    std::wstring text;
    if (!pattern) return text;
    if (pattern->ctrl) AddString(text, L"Ctrl");
    if (pattern->shift) AddString(text, L"Shift");
    if (pattern->alt) AddString(text, L"Alt");
    // With no modifiers and an empty key, the text stays empty.
    AddString(text, pattern->key);
    return text;
}

void CTolvexShortcut::GetCategory(std::vector<CShortcutPattern>& list, const std::wstring& prefix) const {
    // Every id starts with the empty string, so without this test the whole table would be
    // appended.
    if (prefix.empty()) return;
    for (const CShortcutPattern& pattern : m_patterns)
        if (pattern.id.starts_with(prefix)) list.push_back(pattern);
}

bool CTolvexShortcut::IsDuplicate(const CShortcutPattern& query, CShortcutPattern& found) const {
    const auto match = std::ranges::find_if(
        m_patterns, [&query](const CShortcutPattern& p) { return p.SameBinding(query); });
    if (match == m_patterns.end()) return false;
    // Without a match, found keeps its former value.
    found = *match;
    return true;
}

} // namespace kiln
