#pragma once
// What the key-capture dialog of the shortcut editor decides: a key sequence (from the first
// press after the dialog opened or a key was released, while keys are held) builds a binding
// from the held modifiers and the last key; the dialog shows it, asks the shortcut table whether
// a command already has it, and offers OK for a free binding and Overwrite to take one over.
#include "core/control/shortcut_pattern.h"

#include <string>

namespace kiln {

class CTolvexShortcut;

class CShortcutCapture {
public:
    explicit CShortcutCapture(CTolvexShortcut& table) : m_table(table) {}

    // The dialog opens on the command to bind (its record, as the editor copied it).
    void Show(const CShortcutPattern& command);
    // A key press: keyText is the key's text, empty for a key no binding can use (a modifier
    // alone, Space, Escape...).
    void KeyDown(const std::wstring& keyText, bool ctrl, bool shift, bool alt);
    // Any key released: the next press starts a new sequence.
    void KeyUp() { m_keyDownCount = 0; }
    // Gives the binding to the edited command, taking it from the command that had it; nothing
    // while no key is captured.
    void Overwrite();

    const CShortcutPattern& Edited() const { return m_edited; }
    // The captured shortcut ("Ctrl + S"), the status ("OK" or the clash message) and the command
    // that has the shortcut ("File -> Save").
    const std::wstring& Shortcut() const { return m_shortcut; }
    const std::wstring& Status() const { return m_status; }
    const std::wstring& Holder() const { return m_holder; }
    bool OkEnabled() const { return m_okEnabled; }
    bool OverwriteVisible() const { return m_overwriteVisible; }

private:
    CTolvexShortcut& m_table;
    CShortcutPattern m_edited;
    int m_keyDownCount = 0;
    std::wstring m_shortcut;
    std::wstring m_status;
    std::wstring m_holder;
    bool m_okEnabled = false;
    bool m_overwriteVisible = false;
};

} // namespace kiln
