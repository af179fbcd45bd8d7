#pragma once

namespace kiln {

class CMangaLayer;

// The centre of the first 128 x 128 tile holding pixels of the layer's own store (1-, 8- or
// 32-bit), scanning tile rows from the top and each row from the left, in the store's
// coordinates. Filter dialogs centre their previews on it; a layer without tiles, or of another
// type, gives (0, 0).
void GetTopLeftPos(const CMangaLayer* layer, int* x, int* y);

} // namespace kiln
