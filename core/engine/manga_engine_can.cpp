// The permission predicates that menus and the layer panel enable the layer commands by; the
// stack operations trust them and do not check again.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

namespace kiln {

namespace {

bool ShownAndUnlocked(const CMangaLayer& layer) {
    return layer.prop.visible && !layer.prop.locked;
}

} // namespace

bool CMangaEngine::CanDuplicateLayer() const {
    const int selected = layers.selected_count();
    if (selected == 0) return true;
    // Each selected layer adds one copy, and the stack may be filled up to kMaxLayers exactly.
    if (selected > 1) return layers.count() + selected <= kMaxLayers;
    int first = -1, last = -1;
    // A folder is copied with its whole range, both ends included: first 2 and last 5 need four
    // free places.
    if (FolderRange(ActiveIndex(), &first, &last)) return layers.count() + (last - first + 1) <= kMaxLayers;
    return layers.count() < kMaxLayers;
}

// A folder qualifies only while it has no members.
bool CMangaEngine::CanSimpleDuplicate() const {
    const CMangaLayer* active = ActiveLayer();
    return active && (active->type != LayerFolder || BelongLayers(ActiveIndex()).empty());
}

// At least one layer has to remain after the removal, whether it takes one layer, several or a
// folder with its members.
bool CMangaEngine::CanRemoveLayer() const {
    const int active = ActiveIndex();
    if (layers.count() < 2 || active < 0) return false;
    if (int(AffectedLayerIndex().size()) >= layers.count()) return false;
    if (LayerLocked(active)) return false;
    // The folder goes together with its members: of five layers, a folder with three members
    // leaves one and may go, one with four leaves none and may not.
    if (layers[active]->type == LayerFolder) return layers.count() - int(BelongLayers(active).size()) - 1 > 0;
    return true;
}

bool CMangaEngine::CanMergeDownLayer() const {
    const int active = ActiveIndex();
    if (active < 1) return false;
    const CMangaLayer* upper = layers[active];
    const CMangaLayer* lower = layers[active - 1];
    // The neighbour below in the stack may belong to another folder; equal parent ids make sure
    // both layers are siblings.
    if (upper->parentId != lower->parentId || upper->prop.locked || lower->prop.locked) return false;
    const auto mergeable = [](TLayerType t) { return t == Layer1bpp || t == Layer8bpp || t == Layer32bpp; };
    if (!mergeable(upper->type) || !mergeable(lower->type)) return false;
    // Onto a layer of the same or a deeper depth only.
    if (upper->type > lower->type) return false;
    // Differing blend modes are accepted only when the lower layer is 32-bit.
    if (lower->type != Layer32bpp && upper->prop.mode != lower->prop.mode) return false;
    // A clipped or masked 32-bit layer needs a lower layer that is not itself clipped. A 1-bit or
    // 8-bit one needs a 32-bit layer below, clipped or not.
    if (upper->prop.ClipsToBelow())
        return upper->type == Layer32bpp ? !lower->prop.ClipsToBelow() : lower->type == Layer32bpp;
    return true;
}

// Asks for one free place in the stack besides a folder with members.
bool CMangaEngine::CanMergeFolder() const {
    const CMangaLayer* active = ActiveLayer();
    return layers.count() <= kMaxLayers - 1 && active && active->type == LayerFolder &&
           !BelongLayers(ActiveIndex()).empty();
}

bool CMangaEngine::CanRasterLayer() const {
    const CMangaLayer* active = ActiveLayer();
    return active && (active->TypeVector() || active->type == LayerFolder) && layers.count() < kMaxLayers;
}

bool CMangaEngine::CanTransformLayer() const {
    return LayerAndChain(ActiveIndex(), ShownAndUnlocked) && layers.selected_count() <= 1 &&
           HasTransformPixel(ActiveLayer());
}

// Makes no ShownAndUnlocked test of its own, unlike CanTransformLayer.
bool CMangaEngine::CanLayerToSelect() const {
    return layers.selected_count() <= 1 && HasTransformPixel(ActiveLayer());
}

// Exactly one layer must be selected, where the transform also accepts none. Only the layer's own
// flags are tested, not those of its folders.
bool CMangaEngine::CanFillLayer() const {
    const CMangaLayer* active = ActiveLayer();
    return active && ShownAndUnlocked(*active) && layers.selected_count() == 1 && active->TypeBitmap();
}

bool CMangaEngine::CanClearLayer() const {
    const CMangaLayer* active = ActiveLayer();
    if (!active || !ShownAndUnlocked(*active)) return false;
    // A vector layer counts only when it holds something to clear.
    return active->TypeBitmap() || active->type == Layer64bpp ||
           (active->TypeVector() && !active->vectors.empty());
}

bool CMangaEngine::CanLayerUpper() const {
    return layers.count() >= 2 && ActiveIndex() >= 0 && ActiveIndex() != layers.count() - 1;
}

bool CMangaEngine::CanLayerLower() const {
    const int active = ActiveIndex();
    // At index 0 a layer inside a folder may still move: its index cannot fall, but its parent can
    // change.
    return layers.count() >= 2 && active >= 0 && (active != 0 || layers[active]->parentId != -1);
}

bool CMangaEngine::CanMaterialUpper() const {
    const CMangaLayer* active = ActiveLayer();
    if (!active || !active->materials.Exists()) return false;
    const auto& list = active->materials.materials;
    // The active material must exist and not already be the last; CanMaterialLower mirrors this
    // for the first.
    return list.valid(list.active()) && list.active() != list.count() - 1;
}

bool CMangaEngine::CanMaterialLower() const {
    const CMangaLayer* active = ActiveLayer();
    if (!active || !active->materials.Exists()) return false;
    const auto& list = active->materials.materials;
    return list.valid(list.active()) && list.active() != 0;
}

bool CMangaEngine::CanClippingLayer(int index) const {
    const CMangaLayer* active = ActiveLayer();
    if (!active || !layers.valid(index)) return false;
    // A layer already clipped always passes, so the setting can be taken off again.
    if (active->prop.clipping) return true;
    if (active->prop.masking) return false;
    // Needs an unclipped layer somewhere below, in whatever folder; index 0 has nothing below and
    // fails.
    for (int i = index - 1; i >= 0; --i)
        if (!layers[i]->prop.clipping) return true;
    return false;
}

bool CMangaEngine::CanMaskLayer(int index) const {
    const CMangaLayer* active = ActiveLayer();
    if (!active || !layers.valid(index)) return false;
    if (active->prop.masking) return true;
    // Masking and clipping exclude each other, and the bottom layer has nothing to mask.
    return !active->prop.clipping && index != 0;
}

bool CMangaEngine::CanAddText(int index) const {
    const CMangaLayer* layer = layers.get(index);
    if (!layer) return false;
    if (layer->type == LayerFolder || layer->TypeVector()) return LayerAndChain(index, ShownAndUnlocked);
    // For the other types the layer's own flags do not count, only those of the folders around it.
    return !AnyFolderUp(index, [this](int f) { return !ShownAndUnlocked(*layers[f]); });
}

bool CMangaEngine::CanSetGroup(int index) const {
    const CMangaLayer* target = layers.get(index);
    const CMangaLayer* active = ActiveLayer();
    const auto ungroupedFolder = [](const CMangaLayer* l) {
        return l->type == LayerFolder && l->group == -1;
    };
    // A folder with group -1 on either side refuses; layers that are not folders pass with any
    // group.
    return target && active && !ungroupedFolder(active) && !ungroupedFolder(target);
}

} // namespace kiln
