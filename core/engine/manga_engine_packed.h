#pragma once
// A snapshot of layers of a page for the undo history, with a detached copy of the page's own
// properties: the whole page (every layer in stack order, the active layer and the active
// selection's mask and kind), a contiguous range of layer indices, or a list of them. Each
// layer is held as a CMangaLayerPacked. Deflate puts a snapshot back into the page it was
// taken from, whose layers the caller has brought back to the recorded places.
#include "core/engine/select_type.h"
#include "core/engine/tile_packer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kiln {

class CMangaEngine;
class CMangaLayerPacked;

class CMangaEnginePacked {
public:
    CMangaEnginePacked() = default;
    ~CMangaEnginePacked();
    CMangaEnginePacked(const CMangaEnginePacked&) = delete;
    CMangaEnginePacked& operator=(const CMangaEnginePacked&) = delete;

    void Clear();
    // Each Inflate answers false, keeping nothing, when memory runs out.
    bool Inflate(const CMangaEngine* page);
    // Gives the page back its properties, size, layers, active layer and active selection;
    // its other selections come back empty. False, the page as it was, for an empty or partial
    // snapshot, or when memory runs out. The restores below are all or nothing too.
    bool Deflate(CMangaEngine* page) const;
    // Layers first..last; an index outside the stack is held as an empty entry.
    bool InflateRange(const CMangaEngine* page, int first, int last);
    // Into the layers first, first + 1, ...; entries without a layer there are passed over.
    bool DeflateRange(CMangaEngine* page, int first) const;
    // The layers at the listed indices, in list order.
    bool InflateIndexed(const CMangaEngine* page, const std::vector<int>& indices);
    bool DeflateIndexed(CMangaEngine* page, const std::vector<int>& indices) const;

    // Whether every entry that holds a layer names an existing layer of page when restored
    // from first, or at the listed indices.
    bool FitsRange(const CMangaEngine& page, int first) const;
    bool FitsIndexed(const CMangaEngine& page, const std::vector<int>& indices) const;

    // Bytes held, for all three kinds of snapshot: the detached page, the mask and every layer.
    uint64_t Size() const;
    int LayerCount() const { return int(m_layers.size()); }
    bool WholePage() const { return m_page && m_selectPacked; }

    std::unique_ptr<CMangaEngine> m_page;
    std::vector<std::unique_ptr<CMangaLayerPacked>> m_layers;
    int64_t m_packMode = TilePackSnappy;
    int m_active = -1;
    std::unique_ptr<CTilePacker8> m_selectPacked;
    int m_selectWidth = 0;
    int m_selectHeight = 0;
    TSelectType m_selectType = SelectNone;

private:
    // m_page := a detached page with source's properties and no layers; with selections it
    // keeps as many empty selections as source has, for a whole-page restore.
    bool DetachPage(const CMangaEngine& source, bool selections);
    // One entry per listed index (-1 and other indices outside the stack give empty entries).
    template <class Index> bool InflateLayers(const CMangaEngine& page, int count, Index index);
};

} // namespace kiln
