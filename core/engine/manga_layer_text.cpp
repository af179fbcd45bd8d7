#include "core/engine/manga_layer.h"

namespace kiln {

void UpdateText(CMangaLayer* layer, const CImage32& image) {
    // Resized, then copied whole: every pixel of the old text is replaced.
    layer->img32.Copy(&image);
    layer->mip32.Resize();
    layer->mip32.Update();
    layer->ResizeThumb();
    layer->UpdateThumb();
}

} // namespace kiln
