/*
 * Resolves a clipboard record against a live page: the objects gather in a local list, and both
 * outputs are written only after every index has passed.
 */
#include "core/engine/vector_clip_objects.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_vector.h"

namespace kiln {

bool VectorClipObjects(const CMangaEngine& page, const TVectorClipRecord& record, CMangaLayer** layer,
                       std::vector<CMangaVector*>* objects) {
    CMangaLayer* named = page.LayerAt(record.layerIndex);
    if (!named || !named->TypeVector() || named->vectors.count() != record.objectCount) return false;
    std::vector<CMangaVector*> found;
    found.reserve(record.indexes.size());
    // Starting at -1 lets the ascending test refuse negative indexes too: 0 passes as a first
    // index, -1 does not.
    int32_t previous = -1;
    for (const int32_t index : record.indexes) {
        // A repeated index would paste one object twice and cut it once.
        if (index <= previous) return false;
        CMangaVector* object = named->vectors.get(index);
        if (!object) return false;
        found.push_back(object);
        previous = index;
    }
    *layer = named;
    *objects = std::move(found);
    return true;
}

} // namespace kiln
