#pragma once
// The one table from Qt's key codes to the Windows virtual-key codes that the program keeps as
// its own key codes (they are stored in "shortcut.xml").
#include <QtCore/qnamespace.h>

#include <cstdint>

namespace kiln {

// 0 for a key the program has no code for. Keypad keys take their number-pad codes.
uint16_t VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace kiln
