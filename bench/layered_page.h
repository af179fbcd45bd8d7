#pragma once
// The page of the compositing benchmarks: 20 layers (or as many as asked), each a painted quarter
// of the page at its own place, so the layers overlap and every band of the page has several of
// them.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/image/blt_rect.h"
#include "painted_tiles.h"

namespace kiln::bench {

constexpr int kLayeredPageLayers = 20;

inline NRECT LayeredPageRect(int i, int width, int height) {
    return NRECT((i % 4) * width / 6, (i / 4) * height / 8, width / 2, height / 2);
}

// Paints the layers onto a page already initialised at its size; each layer's picture also
// goes to each(picture, rect), for a peer to lay the same pictures.
template <class Each> void BuildLayeredPage(CMangaEngine& page, Each each, int layers = kLayeredPageLayers) {
    for (int i = 0; i < layers; ++i) {
        const NRECT r = LayeredPageRect(i, page.width, page.height);
        CImageTile32 stamp;
        PaintStrokesOverWash(stamp, r.width, r.height, uint32_t(i + 1));
        int index = -1;
        CMangaLayer* layer = page.AddLayer32(&index, false, false);
        CBltInfo<TBpp32> copy;
        BltRect(&copy, layer->img32, r.x, r.y, stamp, 0, 0, r.width, r.height);
        layer->OnUpdate();
        each(stamp, r);
    }
}

} // namespace kiln::bench
