/*
 * Holds one flag per key code, written by the three feeders and read by IsKeydown; the 0xFF mask
 * keeps each index inside the table, so 0x111 shares the slot of 0x11.
 */
#include "core/base/key_state.h"

#include <array>

namespace kiln {

namespace {
// Touched only on the user-interface thread.
std::array<bool, 256> g_held{};
} // namespace

bool IsKeydown(unsigned short virtualKey) {
    return g_held[virtualKey & 0xFF];
}

bool ModifierKeydown(TModifierKey key) {
    return IsKeydown(key);
}

void KeyEventClear() {
    g_held.fill(false);
}

void KeyEventDown(unsigned short virtualKey) {
    g_held[virtualKey & 0xFF] = true;
}

void KeyEventUp(unsigned short virtualKey) {
    g_held[virtualKey & 0xFF] = false;
}

} // namespace kiln
