#pragma once
// Key texts of bindings ("N", "F5", "PgDn", ";") and Qt's keys, through one table read both
// ways: a binding becomes the key sequence of its action, and the key the shortcut editor reads
// becomes a key text. Key texts name characters, and Qt matches the character typed, so a
// binding to ";" or "@" works on every keyboard layout that types it.
#include "core/control/shortcut_pattern.h"

#include <QKeySequence>

#include <string>

namespace kiln {

// Qt's key of a key text; 0 for a text that names no key.
int QtKeyFromKeyText(const std::wstring& text);
// The key text of Qt's key; empty for a key no binding uses.
std::wstring KeyTextFromQtKey(int key);

// The key sequence of a binding; empty for an unbound command and a key text naming no key.
QKeySequence ShortcutKeySequence(const CShortcutPattern& pattern);

// The key text of a key press in the shortcut editor: the table's, none for the number pad.
// A digit key pressed with Shift reads as the symbol above the digit; the key's position on the
// keyboard (its scan code) names the digit instead.
std::wstring CapturedKeyText(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode);

} // namespace kiln
