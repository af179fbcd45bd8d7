#pragma once
// The layer preview card: one layer shown alone on a white card in the middle of the document
// window, while the pointer rests on that layer in the layer panel.
#include "core/base/view_window.h"

namespace kiln {

class CMangaView;

// Resets the view's display bitmap to the canvas as last rendered; for a layer of the page,
// draws the card over it (the largest mipmap level that fits the window, or a vector layer's
// objects fitted into 70 % of it, framed in black, with two red frames for the active layer),
// marks the card so the pointer over it gets the arrow, and shows the bitmap in the window.
// False, with nothing shown, for an index that names no layer or a layer without a picture.
bool DisplayLayerPreview(CViewWindow* window, CMangaView* view, int index);

} // namespace kiln
