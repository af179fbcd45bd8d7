#include "core/engine/manga_undo_material.h"

namespace kiln {

// The layer's materials are still a stand-in without a list: no layer holds one.

int MaterialCount(const CMangaLayer&) {
    return 0;
}

int ActiveMaterial(const CMangaLayer&) {
    return -1;
}

bool StoreMaterial(const CMangaLayer&, int, int, bool, TUndoData*) {
    return false;
}

} // namespace kiln
