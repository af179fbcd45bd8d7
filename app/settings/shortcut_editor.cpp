/*
 * Edits one category of the shortcut table through a copied list: each change goes to the table
 * first and the list is then copied again, so a row must be selected anew before every further
 * edit.
 */
#include "app/settings/shortcut_editor.h"

#include "app/settings/shortcut_commands.h"
#include "app/settings/tolvex_shortcut.h"

namespace kiln {

void CShortcutEditor::SelectCategory(int category) {
    m_category = category;
    UpdateList();
}

void CShortcutEditor::UpdateList() {
    m_rows.clear();
    m_table.GetCategory(m_rows, ShortcutCategoryWord(m_category));
    m_selected = -1;
}

void CShortcutEditor::SelectRow(int row) {
    // A row outside the list becomes -1, so the edits below need only test for a negative index.
    m_selected = row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1;
}

void CShortcutEditor::Store(CShortcutPattern pattern) {
    m_table.Overwrite(pattern);
    UpdateList();
}

bool CShortcutEditor::StoreBinding(const CShortcutPattern& captured) {
    if (m_selected < 0 || !captured.Bound()) return false;
    // Starting from the row's copy keeps the id, by which Overwrite finds the record.
    CShortcutPattern row = m_rows[m_selected];
    row.key = captured.key;
    row.ctrl = captured.ctrl;
    row.shift = captured.shift;
    row.alt = captured.alt;
    Store(row);
    return true;
}

void CShortcutEditor::Clear() {
    if (m_selected < 0) return;
    CShortcutPattern row = m_rows[m_selected];
    row.Unbind();
    Store(row);
}

void CShortcutEditor::Initialize() {
    m_table.SetDefault();
    UpdateList();
}

} // namespace kiln
