// Clipping groups: a clipped or masked layer attaches to the nearest group base below it in
// the same folder, and the compositor draws the group into the base's buffer of its slot.
// These run on compositing workers too and only read the stack.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

namespace kiln {

int CMangaEngine::UnclippedBelow(int index, int32_t parentId) const {
    for (int i = index; i >= 0; --i)
        if (layers[i]->parentId == parentId && !layers[i]->prop.ClipsToBelow()) return i;
    return -1;
}

bool CMangaEngine::ClipBase(int index) const {
    const CMangaLayer* layer = layers.get(index);
    if (!layer || layer->prop.ClipsToBelow()) return false;
    for (int i = index + 1; i < layers.count(); ++i)
        if (layers[i]->parentId == layer->parentId) return !layers[i]->Base();
    return false;
}

int CMangaEngine::ClipBaseIndex(int index, bool* found) const {
    *found = true;
    const CMangaLayer* layer = layers.get(index);
    if (!layer || !layer->prop.ClipsToBelow()) return -1;
    const int base = UnclippedBelow(index, layer->parentId);
    *found = base >= 0;
    return base;
}

int CMangaEngine::MergeClipping(const CMangaLayer* layer, int index) const {
    if (!layer || !layers.valid(index) || !layer->prop.ClipsToBelow()) return -1;
    const int32_t parentId = layers[index]->parentId;
    const int base = UnclippedBelow(index, parentId);
    if (base < 0) return -1;
    // A clipped layer above in the same folder with no unclipped one between shares the base:
    // the group goes on. A clipped pass-through folder neither continues nor ends it.
    for (int i = index + 1; i < layers.count(); ++i) {
        const CMangaLayer* above = layers[i];
        if (above->parentId != parentId) continue;
        if (!above->prop.ClipsToBelow()) break;
        if (!(above->type == LayerFolder && above->prop.mode == ModeThrough)) return -1;
    }
    return base;
}

CImage32* CMangaEngine::ClipBuffer(int index, NRECT** dirty, int* baseIndex, int slot) const {
    *baseIndex = -1;
    const CMangaLayer* layer = layers.get(index);
    if (!layer) return nullptr;
    for (int i = index; i >= 0; --i) {
        CMangaLayer* base = layers[i];
        if (base->parentId != layer->parentId || !base->Base()) continue;
        *baseIndex = i;
        *dirty = base->DirtyRect(slot);
        return base->ClipBuffer(slot);
    }
    return nullptr;
}

void CMangaEngine::InitFirstFolder(int slot) {
    for (int i = 0; i < layers.count(); ++i) {
        layers[i]->SetFirstFolder(true, slot);
        layers[i]->SetFirstClip(true, slot);
    }
}

} // namespace kiln
