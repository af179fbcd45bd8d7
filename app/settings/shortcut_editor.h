#pragma once
// What the shortcut editor decides: it lists the commands of one category with their bindings,
// copied from the shortcut table each time the list is rebuilt, and changes the table at once
// when a binding is stored, cleared or reset. Edit and Clear act on the selected row; every
// rebuild leaves no row selected.
#include "core/control/shortcut_pattern.h"

#include <vector>

namespace kiln {

class CTolvexShortcut;

class CShortcutEditor {
public:
    explicit CShortcutEditor(CTolvexShortcut& table) : m_table(table) {}

    // Shows category 0..9 (the category words' order).
    void SelectCategory(int category);
    int Category() const { return m_category; }
    // Copies the category's records from the table again, with no row selected.
    void UpdateList();
    // -1 selects none.
    void SelectRow(int row);
    int SelectedRow() const { return m_selected; }
    // Edit and Clear need a selected row.
    bool RowButtonsEnabled() const { return m_selected >= 0; }
    const std::vector<CShortcutPattern>& Rows() const { return m_rows; }

    // Edit's end: the selected command takes the captured key and modifiers; false, nothing
    // changed, without a selected row or a captured key.
    bool StoreBinding(const CShortcutPattern& captured);
    // Unbinds the selected command.
    void Clear();
    // The default bindings for every command, after the user confirmed.
    void Initialize();

private:
    void Store(CShortcutPattern pattern);

    CTolvexShortcut& m_table;
    int m_category = 0;
    std::vector<CShortcutPattern> m_rows;
    int m_selected = -1;
};

} // namespace kiln
