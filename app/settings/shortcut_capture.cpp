#include "app/settings/shortcut_capture.h"

#include "app/i18n/message_tables.h"
#include "app/settings/tolvex_shortcut.h"

namespace kiln {

namespace {

// A character key names the character typed, whatever Shift it took: ":" is Shift with ";" on
// some keyboards and a key of its own on others.
bool IsCharacterKey(const std::wstring& keyText) {
    if (keyText.size() != 1) return false;
    const wchar_t c = keyText[0];
    return !(c >= L'A' && c <= L'Z') && !(c >= L'0' && c <= L'9');
}

} // namespace

void CShortcutCapture::Show(const CShortcutPattern& command) {
    m_edited = command;
    m_keyDownCount = 0;
    m_okEnabled = false;
    m_overwriteVisible = false;
    m_shortcut.clear();
    m_status.clear();
    m_holder.clear();
}

void CShortcutCapture::KeyDown(const std::wstring& keyText, bool ctrl, bool shift, bool alt) {
    if (m_keyDownCount == 0) {
        m_edited.Unbind();
        m_okEnabled = false;
        m_overwriteVisible = false;
        m_status.clear();
        m_holder.clear();
    }
    ++m_keyDownCount;
    m_edited.key = keyText;
    // Modifiers pressed earlier in the sequence stay part of it.
    m_edited.ctrl = m_edited.ctrl || ctrl;
    m_edited.shift = m_edited.shift || shift;
    m_edited.alt = m_edited.alt || alt;
    if (IsCharacterKey(keyText)) m_edited.shift = false;
    m_shortcut.clear();
    if (m_edited.ctrl) m_shortcut += L"Ctrl + ";
    if (m_edited.shift) m_shortcut += L"Shift + ";
    if (m_edited.alt) m_shortcut += L"Alt + ";
    m_shortcut += keyText;
    if (keyText.empty()) return;

    CShortcutPattern holder;
    if (m_table.IsDuplicate(m_edited, holder)) {
        m_status = ShortcutInputStr(0);
        m_holder = holder.category + L" -> " + holder.name;
        m_okEnabled = false;
        m_overwriteVisible = true;
    } else {
        m_status = L"OK";
        m_holder.clear();
        m_okEnabled = true;
    }
}

void CShortcutCapture::Overwrite() {
    // A key outside the table pressed after the clash left nothing to bind: as with OK, nothing
    // changes (the command would otherwise lose its binding).
    if (!m_edited.Bound()) return;
    CShortcutPattern holder;
    if (m_table.IsDuplicate(m_edited, holder)) m_table.Delete(holder);
    m_table.Overwrite(m_edited);
}

} // namespace kiln
