// Layer ids, and the repair of the folder structure of a stack read from a file. A file may
// bring duplicated ids, parent ids naming nothing or no folder, folders that hold each other and
// members lying away from their folder; every later operation relies on unique ids, a forest
// of folders and members directly below their folder, so the readers call SanitizeLayerID once
// after loading. Each pass is linear or quadratic in the layer count, never worse.
#include "core/engine/layer_parents.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace kiln {

namespace {

using TLayerStack = class_array_sel<CMangaLayer>;

// Index of the first layer of each id.
std::unordered_map<int32_t, int> FirstIndexOfIds(const TLayerStack& layers) {
    std::unordered_map<int32_t, int> first;
    first.reserve(size_t(layers.count()));
    for (int i = 0; i < layers.count(); ++i) first.emplace(layers[i]->id, i);
    return first;
}

// Moves every layer inside the folder with the id, at any depth, to the top level. Whether a
// layer lies inside is decided for all layers first, then applied, so the answer does not
// depend on the order of the stack. Each chain is followed once: the verdict of a layer is
// kept for every layer whose chain passes it.
void DetachMembersOf(TLayerStack& layers, int32_t folderId, const std::unordered_map<int32_t, int>& first) {
    enum : uint8_t { Unknown, OnPath, Inside, Outside };
    std::vector<uint8_t> state(size_t(layers.count()), Unknown);
    std::vector<int> path;
    for (int i = 0; i < layers.count(); ++i) {
        path.clear();
        uint8_t verdict = Outside;
        for (int at = i;;) {
            if (state[size_t(at)] == Inside || state[size_t(at)] == Outside) {
                verdict = state[size_t(at)];
                break;
            }
            if (state[size_t(at)] == OnPath) break; // a loop that never meets the id
            state[size_t(at)] = OnPath;
            path.push_back(at);
            const int32_t parentId = layers[at]->parentId;
            if (parentId == folderId) {
                verdict = Inside;
                break;
            }
            const auto parent = parentId == -1 ? first.end() : first.find(parentId);
            if (parent == first.end()) break;
            at = parent->second;
        }
        for (int at : path) state[size_t(at)] = verdict;
    }
    for (int i = 0; i < layers.count(); ++i)
        if (state[size_t(i)] == Inside) layers[i]->parentId = -1;
}

// New ids are the highest + 1, and a copied folder block shifts its ids past the highest: ids
// far from 0 would run out of the integer range. A stack holding one is renumbered from 0 in
// the order of its ids, parent ids alike.
constexpr int32_t kHighestKeptId = 1 << 30;

void RepackFarIds(TLayerStack& layers) {
    std::map<int32_t, int32_t> packed;
    for (int i = 0; i < layers.count(); ++i) packed[layers[i]->id] = 0;
    if (packed.empty() || (packed.begin()->first >= -1 && packed.rbegin()->first <= kHighestKeptId)) return;
    int32_t next = 0;
    for (auto& [id, to] : packed) to = next++;
    for (int i = 0; i < layers.count(); ++i) {
        CMangaLayer* layer = layers[i];
        layer->id = packed[layer->id];
        const auto parent = layer->parentId == -1 ? packed.end() : packed.find(layer->parentId);
        layer->parentId = parent == packed.end() ? -1 : parent->second;
    }
}

// Gives every later layer sharing an id with an earlier one a new id, the highest + 1, in
// the order of the first layer of each id, and moves the members of the folders of that id to
// the top level.
void RenumberDuplicates(TLayerStack& layers, int32_t maxId) {
    std::map<int32_t, std::vector<int>> holders;
    for (int i = 0; i < layers.count(); ++i) holders[layers[i]->id].push_back(i);
    std::unordered_map<int32_t, int> first = FirstIndexOfIds(layers);
    for (int i = 0; i < layers.count(); ++i) {
        const int32_t id = layers[i]->id;
        const auto group = holders.find(id);
        if (group == holders.end() || group->second.front() != i) continue;
        for (size_t k = 1; k < group->second.size(); ++k) {
            const int j = group->second[k];
            layers[j]->id = ++maxId;
            first.emplace(maxId, j);
            DetachMembersOf(layers, id, first);
        }
    }
}

// Parent ids that name no folder become -1; then, bottom to top, a folder whose chain leads
// back to itself leaves its parent, which breaks every loop at its lowest folder.
void CutBrokenParents(TLayerStack& layers) {
    const std::unordered_map<int32_t, int> first = FirstIndexOfIds(layers);
    const auto parentOf = [&](int i) {
        const int32_t parentId = layers[i]->parentId;
        const auto parent = parentId == -1 ? first.end() : first.find(parentId);
        return parent == first.end() ? -1 : parent->second;
    };
    for (int i = 0; i < layers.count(); ++i) {
        const int parent = parentOf(i);
        if (parent < 0 || layers[parent]->type != LayerFolder) layers[i]->parentId = -1;
    }
    for (int i = 0; i < layers.count(); ++i)
        if (AnyFolderUp(i, layers.count(), parentOf, [i](int folder) { return folder == i; }))
            layers[i]->parentId = -1;
}

// The stack order in which every folder's members, in their stack order, lie directly below
// it: the block of members and folder takes the place of the highest of them, and layers that
// stood between move below the block. Folders are taken bottom to top; the answer lists the
// current indexes in their new order.
std::vector<int> FolderBlockOrder(const TLayerStack& layers) {
    const int n = layers.count();
    const CLayerParents parents(layers);
    std::vector<std::vector<int>> children(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        if (parents.Parent(i) >= 0) children[size_t(parents.Parent(i))].push_back(i);
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::vector<char> inBlock(static_cast<size_t>(n));
    std::vector<int> pending, block, rest;
    for (int folder = 0; folder < n; ++folder) {
        if (children[size_t(folder)].empty()) continue;
        std::fill(inBlock.begin(), inBlock.end(), 0);
        pending = children[size_t(folder)];
        while (!pending.empty()) {
            const int m = pending.back();
            pending.pop_back();
            inBlock[size_t(m)] = 1;
            pending.insert(pending.end(), children[size_t(m)].begin(), children[size_t(m)].end());
        }
        inBlock[size_t(folder)] = 1;
        block.clear();
        rest.clear();
        size_t insertAt = 0;
        for (int i : order) {
            if (!inBlock[size_t(i)]) {
                rest.push_back(i);
                continue;
            }
            if (i != folder) block.push_back(i);
            insertAt = rest.size();
        }
        block.push_back(folder);
        rest.insert(rest.begin() + std::ptrdiff_t(insertAt), block.begin(), block.end());
        order.swap(rest);
    }
    return order;
}

// Puts the layers into the order, moving pointers and flags together; the active layer stays
// active.
void Reorder(TLayerStack& layers, const std::vector<int>& order) {
    std::vector<CMangaLayer*> wanted;
    for (int i : order) wanted.push_back(layers[i]);
    const CMangaLayer* active = layers.active_item();
    for (int to = 0; to < int(wanted.size()); ++to) {
        const int from = layers.index_of(wanted[size_t(to)]);
        if (from != to) layers.insert(to, from);
    }
    if (active) layers.set_active(layers.index_of(active));
}

} // namespace

int CMangaEngine::MaxLayerID() const {
    int32_t highest = 0;
    for (int i = 0; i < layers.count(); ++i) highest = std::max(highest, layers[i]->id);
    return highest;
}

int CMangaEngine::NextLayerID() const {
    return int(std::min<int64_t>(int64_t(MaxLayerID()) + 1, INT32_MAX));
}

void CMangaEngine::SanitizeLayerID() {
    RepackFarIds(layers);
    RenumberDuplicates(layers, MaxLayerID());
    CutBrokenParents(layers);
    Reorder(layers, FolderBlockOrder(layers));
}

} // namespace kiln
