// Folder structure queries: which layers a folder holds, which folders hold a layer, and what
// a layer inherits from them.
#include "core/engine/layer_parents.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

#include <unordered_set>

namespace kiln {

// Answers questions about the folder tree, which is held as a parentId on each layer, by walking
// from a layer up through its folders. Queries about one layer walk with AnyFolderUp or
// LayerAndChain, while those scanning the whole stack build one CLayerParents first and ask it for
// each layer. Block queries count on the order SanitizeLayerID leaves, with members directly below
// their folder.
bool CMangaEngine::FolderRange(int index, int* first, int* last) const {
    const CMangaLayer* folder = layers.get(index);
    if (!folder || folder->type != LayerFolder) return false;
    const std::vector<int> members = BelongLayers(index);
    *first = members.empty() ? -1 : members.front();
    // An empty folder answers false with *first at -1 and *last unwritten; members 2 to 4 under
    // folder 5 give 2 and 5.
    if (members.empty()) return false;
    *last = index;
    return true;
}

// Members of nested folders count too, and indexes come in rising order, so FolderRange can take
// the front one as the lowest.
std::vector<int> CMangaEngine::BelongLayers(int index) const {
    std::vector<int> members;
    const CMangaLayer* folder = layers.get(index);
    if (!folder || folder->type != LayerFolder) return members;
    const CLayerParents parents(layers);
    for (int i = 0; i < layers.count(); ++i)
        if (parents.AnyFolderUp(i, [&](int f) { return layers[f]->id == folder->id; })) members.push_back(i);
    return members;
}

bool CMangaEngine::BelongFolder(int index, int folderId) const {
    return layers.valid(index) && AnyFolderUp(index, [&](int f) { return layers[f]->id == folderId; });
}

int CMangaEngine::ParentIndex(int index) const {
    // The index is used unchecked here, so it must be valid; FolderIndex is the checked form.
    return FirstLayerWithId(layers, layers[index]->parentId);
}

int CMangaEngine::FolderIndex(int index) const {
    return layers.valid(index) ? ParentIndex(index) : -1;
}

// Finds the nearest folder whose mode is not ModeThrough and folds the through folders passed on
// the way into *visible and *alpha. Both are only updated, so the caller must set them first. The
// folder found adds nothing of its own.
int CMangaEngine::FolderIndexThrough(int index, bool* visible, int* alpha) const {
    if (!layers.valid(index)) return -1;
    int found = -1;
    AnyFolderUp(index, [&](int f) {
        const CMangaLayer* folder = layers[f];
        if (folder->prop.mode != ModeThrough) {
            found = f;
            return true;
        }
        // Alpha scales out of 255, rounding down: starting at 255, two folders at 128 give 128,
        // then 64.
        if (!folder->prop.visible) *visible = false;
        *alpha = folder->prop.alpha * *alpha / 255;
        return false;
    });
    return found;
}

int CMangaEngine::GetLevel(int index) const {
    int level = 0;
    if (!layers.valid(index)) return 0;
    // Answering false keeps the walk going to the top, so a top-level layer gets 0.
    AnyFolderUp(index, [&](int) {
        ++level;
        return false;
    });
    return level;
}

int CMangaEngine::LayerIndent(int index, bool* clipped) const {
    if (!layers.valid(index)) return 0;
    *clipped = layers[index]->prop.ClipsToBelow();
    return GetLevel(index);
}

void CMangaEngine::UILayerList(std::vector<CMangaLayer*>& list, std::vector<int>& indexes) const {
    const CLayerParents parents(layers);
    for (int i = 0; i < layers.count(); ++i) {
        // Only the folders above are tested, so a closed folder stays listed while its members
        // drop out.
        if (parents.AnyFolderUp(i, [this](int f) { return !layers[f]->OpenFolder(); })) continue;
        list.push_back(layers[i]);
        indexes.push_back(i);
    }
}

bool CMangaEngine::LayerVisibleUI(int index) const {
    return layers.valid(index) && !AnyFolderUp(index, [this](int f) { return !layers[f]->OpenFolder(); });
}

std::vector<int> CMangaEngine::AffectedLayerIndex() const {
    std::unordered_set<int32_t> selectedIds;
    for (int i = 0; i < layers.count(); ++i)
        if (layers.selected(i)) selectedIds.insert(layers[i]->id);
    std::vector<int> affected;
    if (selectedIds.empty()) return affected;
    const CLayerParents parents(layers);
    // A selected folder brings in its members at any depth, and a member that is itself selected
    // is still listed once.
    const auto selectedFolder = [&](int f) { return selectedIds.count(layers[f]->id) > 0; };
    for (int i = 0; i < layers.count(); ++i)
        if (selectedIds.count(layers[i]->id) || parents.AnyFolderUp(i, selectedFolder)) affected.push_back(i);
    return affected;
}

bool CMangaEngine::LayerLocked(int index) const {
    // The chain is asked whether all of it is unlocked and the answer negated, so one locked
    // folder locks its members. The index check must stay outside the negation.
    return layers.valid(index) && !LayerAndChain(index, [](const CMangaLayer& l) { return !l.prop.locked; });
}

bool CMangaEngine::LayerDraft(int index) const {
    return layers.valid(index) && !LayerAndChain(index, [](const CMangaLayer& l) { return !l.prop.draft; });
}

bool CMangaEngine::LayerLinked(int index, int group) const {
    return layers.valid(index) &&
           !LayerAndChain(index, [group](const CMangaLayer& l) { return l.group != group; });
}

} // namespace kiln
