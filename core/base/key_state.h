#pragma once
// Which keys are held right now, by Windows virtual-key code (the program's key codes, also
// stored in "shortcut.xml"). The window side feeds the table from its key events and clears it
// when the program loses focus, since it cannot poll the physical keyboard.
#include <cstdint>

namespace kiln {

enum TModifierKey : uint16_t { MK_Shift = 0x10, MK_Ctrl = 0x11, MK_Alt = 0x12 };
// The space bar: held, it turns the pointer into the hand that pans the view.
constexpr unsigned short kSpaceKey = 0x20;

// Codes above 255 are held under their low byte, like the key history does.
bool IsKeydown(unsigned short virtualKey);
bool ModifierKeydown(TModifierKey key);

// Feeders for the window side; user-interface thread only.
void KeyEventClear();
void KeyEventDown(unsigned short virtualKey);
void KeyEventUp(unsigned short virtualKey);

} // namespace kiln
