// Duplicating, removing and linking layers. Folders travel with their members: a copied or
// removed folder takes exactly the layers that lie inside it, found by their parent ids, so a
// stray layer between them is never touched.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

#include "core/text/message_catalogue.h"
#include "core/text/message_parameters.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>

namespace kiln {

// Only a single layer's copy is returned, made active and reported through index. Copying a folder
// with members returns null even when it succeeds, and leaves index and the active layer alone. A
// folder without members goes the single-layer way.
CMangaLayer* CMangaEngine::AddLayerCopy(int* index) {
    const int active = ActiveIndex();
    CMangaLayer* source = layers.get(active);
    if (!source) return nullptr;
    std::vector<int> block = BelongLayers(active);
    if (!block.empty()) {
        // A folder with members: the whole block once more directly above the folder, ids
        // shifted past every id in use and parent ids with them, so the copies keep their
        // structure. A block that does not fit is not copied at all: half a block would leave
        // members whose folder is missing.
        block.push_back(active);
        if (layers.count() + int(block.size()) > kMaxLayers) return nullptr;
        std::vector<CMangaLayer*> sources;
        int32_t lowest = INT32_MAX;
        for (int i : block) {
            // Pointers are kept because each insertion below shifts the indexes above it.
            sources.push_back(layers[i]);
            lowest = std::min(lowest, layers[i]->id);
        }
        // With block ids 4, 5 and 7 and a next id of 10, the offset is 6 and the copies get 10, 11
        // and 13.
        const int64_t offset = int64_t(NextLayerID()) - lowest;
        for (size_t j = 0; j < sources.size(); ++j) {
            // The folder was pushed last, so its copy ends up above the copies of its members.
            CMangaLayer* copy = layers.add(active + 1 + int(j));
            if (!copy) continue;
            copy->Copy(sources[j], this);
            copy->id = int32_t(copy->id + offset);
            // The folder's own copy keeps its parent id and so stays beside the original; only
            // members are redirected to the copied structure.
            if (sources[j] != source && copy->parentId != -1)
                copy->parentId = int32_t(copy->parentId + offset);
        }
        return nullptr;
    }
    const int position = active + 1;
    if (index) *index = position;
    CMangaLayer* copy = layers.add(position);
    if (!copy) return nullptr;
    copy->Copy(source, this);
    copy->id = NextLayerID();
    // A name that already carries the marker is kept, so copying a copy does not pile up markers.
    if (source->prop.name.find(S(MsgCopyMarker)) == std::wstring::npos) {
        SParam(0, source->prop.name);
        copy->prop.name = S(MsgCopyOf);
    }
    SetActive(position);
    return copy;
}

void CMangaEngine::DuplicateLayerSelected() {
    const std::vector<int> list = AffectedLayerIndex();
    if (list.empty() || layers.count() + int(list.size()) > kMaxLayers) return;
    std::vector<CMangaLayer*> sources;
    std::unordered_map<int32_t, int> listed;
    for (int i : list) {
        // Maps each id to its place in sources, from which the id of its copy can be computed
        // before that copy exists.
        listed.emplace(layers[i]->id, int(sources.size()));
        sources.push_back(layers[i]);
    }
    const int top = list.back();
    const int32_t topParent = layers[top]->parentId;
    // Read once before the loop, since every added copy raises the maximum. If it is 9 and the
    // sources have ids 3, 4 and 6, the copies get 10, 11 and 12, and a copied child of 6 gets
    // parent 12.
    const int32_t maxId = MaxLayerID();
    for (size_t j = 0; j < sources.size(); ++j) {
        CMangaLayer* copy = layers.add(top + 1 + int(j));
        if (!copy) break;
        copy->Copy(sources[j], this);
        copy->id = maxId + 1 + int32_t(j);
        const auto folder = listed.find(sources[j]->parentId);
        const bool folderCopied = sources[j]->parentId != -1 && folder != listed.end();
        // A copy whose folder was not duplicated joins the folder of the topmost source, next to
        // which it is inserted.
        copy->parentId = folderCopied ? maxId + 1 + folder->second : topParent;
    }
    SetActive(layers.active());
}

void CMangaEngine::EraseLayers(std::vector<int> indexes) {
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    // Erasing from the highest index down keeps the remaining ones valid. Duplicates had to go
    // first: for {5, 2, 5} a second erase at 5 would take the layer that moved into that place.
    for (auto at = indexes.rbegin(); at != indexes.rend(); ++at) {
        layers.erase(*at);
        layers.select_adjust();
    }
}

void CMangaEngine::RemoveLayer(int index) {
    if (!layers.valid(index)) return;
    // Members are collected while the folder is still in the list, as their indexes and parent ids
    // are needed to find them.
    std::vector<int> doomed = BelongLayers(index);
    doomed.push_back(index);
    EraseLayers(std::move(doomed));
    SetActive(layers.empty() ? -1 : layers.active());
}

void CMangaEngine::RemoveLayerSelected() {
    const std::vector<int> list = AffectedLayerIndex();
    // Refuses to empty the page, unlike RemoveLayer, which may take the last layer and then sets
    // the active index to -1.
    if (int(list.size()) >= layers.count()) return;
    EraseLayers(list);
    std::unordered_map<int32_t, int> holders;
    for (int i = 0; i < layers.count(); ++i) ++holders[layers[i]->id];
    for (int i = 0; i < layers.count(); ++i) {
        CMangaLayer* layer = layers[i];
        const int32_t parentId = layer->parentId;
        if (parentId == -1) continue;
        const auto found = holders.find(parentId);
        // A layer that names itself as parent does not count as its own folder: with id 5, parent
        // 5 and no other holder of 5, others is 0 and the layer moves to the top level.
        const int others = (found == holders.end() ? 0 : found->second) - (layer->id == parentId ? 1 : 0);
        if (others == 0) layer->parentId = -1;
    }
    SetActive(layers.empty() ? -1 : layers.active());
}

// Toggles the layer at index in the active layer's group: it joins, or leaves if already there. A
// folder takes part only if it already has a group.
void CMangaEngine::SetGroup(int index) {
    const int active = ActiveIndex();
    if (!layers.valid(index) || active < 0 || index == active) return;
    CMangaLayer* leader = layers[active];
    CMangaLayer* target = layers[index];
    const auto ungroupedFolder = [](const CMangaLayer* l) {
        return l->type == LayerFolder && l->group == -1;
    };
    if (ungroupedFolder(leader) || ungroupedFolder(target)) return;
    int32_t group = leader->group;
    if (group == -1) {
        int32_t highest = -1;
        for (int i = 0; i < layers.count(); ++i) highest = std::max(highest, layers[i]->group);
        // With no group in use the highest is -1, so the first group is 0.
        group = highest + 1;
        leader->group = group;
    } else if (group == target->group) {
        group = -1;
    }
    target->group = group;
    std::map<int32_t, int> members;
    for (int i = 0; i < layers.count(); ++i)
        if (layers[i]->group != -1) ++members[layers[i]->group];
    // A group of one is dissolved. This covers the leader left alone after a toggle as well as the
    // group the target came from. The counts are complete before any layer is cleared.
    for (int i = 0; i < layers.count(); ++i)
        if (layers[i]->group != -1 && members[layers[i]->group] == 1) layers[i]->group = -1;
}

void CMangaEngine::OpenBelongFolder(int index) {
    if (!layers.valid(index)) return;
    AnyFolderUp(index, [this](int folder) {
        layers[folder]->SetOpenFolder(true);
        return false;
    });
}

} // namespace kiln
