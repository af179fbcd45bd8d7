#include "core/engine/manga_core.h"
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

bool UpdateText(CMangaLayer* layer, const CTextBalloon& text) {
    CImage32 image;
    if (!text.UpdateImage(&image, layer->page ? layer->page->Dpi() : CMangaCore::kDefaultDpi)) return false;
    UpdateText(layer, image);
    return true;
}

} // namespace kiln
