#pragma once
// The panel-division dialog's rules: the picture of the grid it will cut a panel into, and when
// the grid cuts anything at all.
#include "core/image/image32.h"

namespace kiln {

// White with a black border, and the inner lines of a rows x columns grid; nothing drawn while
// either count is 0.
void DrawKomaDivPreview(CImage32& preview, int rows, int columns);
// A single cell leaves the panel as it is: OK waits for a grid of two cells or more.
inline bool KomaDivConfirmable(int rows, int columns) {
    return rows * columns > 1;
}

} // namespace kiln
