#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

namespace kiln {

void CMangaEngine::ResizePreview(int w, int h) {
    previewImage.Resize(w, h);
    // The coarsest power of two from 1/32 to 1 at which the page is still w wide.
    double scale = 1.0;
    for (double s = 1.0 / 32; s < 1.0; s *= 2) {
        if (s * width >= w) {
            scale = s;
            break;
        }
    }
    previewPage.Resize(int(width * scale), int(height * scale));
    previewScale = scale;
    for (int i = 0; i < layers.count(); ++i) {
        CMangaLayer* layer = layers[i];
        // A new size draws the objects afresh; at the same size the picture stays, as every edit
        // of the layer redraws it.
        const CImage32& navi = layer->navi;
        if (navi.width != previewPage.width || navi.height != previewPage.height) layer->UpdateNavi();
    }
}

} // namespace kiln
