#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_animation.h"
#include "core/engine/manga_layer.h"

#include <algorithm>

namespace kiln {

namespace {

// Below 0 becomes 0, past the top the top layer; -1 for an empty stack.
int ClampToStack(int index, int count) {
    return count == 0 ? -1 : std::clamp(index, 0, count - 1);
}

} // namespace

void CMangaEngine::SetActive(int index) {
    CMangaLayer* previous = layers.active_item();
    index = ClampToStack(index, layers.count());
    if (index >= 0) {
        layers.set_active(index);
        layers.clear_selection();
        layers.set_selected(index, true);
        layers.select_adjust();
    }
    AfterSetActive(index, previous);
}

void CMangaEngine::SetActiveTo(int index) {
    CMangaLayer* previous = layers.active_item();
    index = ClampToStack(index, layers.count());
    if (index >= 0) {
        const bool partOfSelection = layers.selected(index);
        layers.set_active(index);
        if (!partOfSelection) {
            layers.clear_selection();
            layers.set_selected(index, true);
            layers.select_adjust();
        }
    }
    AfterSetActive(index, previous);
}

void CMangaEngine::SetActiveByID(int id) {
    const int index = FindLayerIndexByID(id);
    if (index >= 0) SetActive(index);
}

void CMangaEngine::AfterSetActive(int index, CMangaLayer* previous) {
    // A stroke on the new layer starts from copies of its pixels and of the selection, and
    // from empty work buffers of the page's size.
    UpdateCopy();
    UpdateCopySelect();
    density.ResizeDensity(width, height);
    // The histograms of the layer left are brought up to date at once.
    if (previous && previous->NeedHistUpdate()) previous->UpdateHistogram();
    if (animationPart->enabled && layers.valid(index)) {
        const int root = RootLayerIndex(index);
        animationPart->SetActiveFromLayer(root);
        animationPart->UpdateOnion(root);
    }
}

int CMangaEngine::RootLayerIndex(int index) const {
    if (!layers.valid(index)) return -1;
    int root = index;
    AnyFolderUp(index, [&](int folder) {
        root = folder;
        return false;
    });
    // The walk ended at a top-level layer, at a parent id naming no layer, or in a loop.
    return layers[root]->parentId == -1 ? root : 0;
}

} // namespace kiln
