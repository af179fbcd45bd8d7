#pragma once
// Display names of the program's key codes (Windows virtual-key numbers), for texts that tell
// the user which keys are held, such as the keys that keep a stroke from starting.
#include <string>

namespace kiln {

// The key's name: English texts, Japanese ones for the two conversion keys, "Gine" for Home.
// Codes without a name give the empty string.
std::wstring VKString(unsigned short key);

} // namespace kiln
