#pragma once
// Walks up the folder chain of a layer in the flat stack. A layer's folder is the first layer
// whose id equals its parentId; a parentId of -1, or one naming no layer, ends the chain.
// Single-layer queries look each parent up by a scan; whole-stack queries take a CLayerParents
// table first, built in one pass.
#include "core/engine/class_array.h"
#include "core/engine/folder_chain.h"
#include "core/engine/manga_layer.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kiln {

// The index of the first layer with the id, -1 when none; -1 never names a layer.
inline int FirstLayerWithId(const class_array_sel<CMangaLayer>& layers, int32_t id) {
    if (id == -1) return -1;
    for (int i = 0; i < layers.count(); ++i)
        if (layers[i]->id == id) return i;
    return -1;
}

// The folder index of every layer of a stack, taken at once.
class CLayerParents {
public:
    explicit CLayerParents(const class_array_sel<CMangaLayer>& layers)
        : m_parent(size_t(layers.count()), -1) {
        std::unordered_map<int32_t, int> first;
        first.reserve(size_t(layers.count()));
        for (int i = 0; i < layers.count(); ++i) first.emplace(layers[i]->id, i);
        for (int i = 0; i < layers.count(); ++i) {
            const int32_t parentId = layers[i]->parentId;
            const auto found = parentId == -1 ? first.end() : first.find(parentId);
            if (found != first.end()) m_parent[size_t(i)] = found->second;
        }
    }

    int Count() const { return int(m_parent.size()); }
    int Parent(int i) const { return m_parent[size_t(i)]; }
    template <class Visit> bool AnyFolderUp(int index, Visit visit) const {
        return kiln::AnyFolderUp(
            index, Count(), [this](int i) { return Parent(i); }, visit);
    }

private:
    std::vector<int> m_parent;
};

} // namespace kiln
