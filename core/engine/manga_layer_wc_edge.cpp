#include "core/engine/manga_layer.h"

namespace kiln {

void CMangaLayer::UpdateWcEdge(const NRECT*) {
    if (prop.effect == 0) ClearWcEdge();
}

void CMangaLayer::ClearWcEdge() {
    wcEdge.Clear();
    wcWork.Clear();
    wcImage.Clear();
    wcMip.Clear();
}

} // namespace kiln
