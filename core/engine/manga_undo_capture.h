#pragma once
// The captures that the undo pushes and the redo records share: packed rectangles and layers,
// unpacked parts of a layer, copies of masks and objects, and the per-layer lists and values
// of the page as records store them. Each capture answers null or false when memory runs out.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo_data.h"

#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace kiln {

// A packer of the mode holding image over rect (null for the whole image), or over the cells a
// list of rectangles touches.
template <class Tile, class Area>
std::unique_ptr<CTilePacker<Tile>> PackRect(const Tile& image, const Area& area, int64_t mode) {
    std::unique_ptr<CTilePacker<Tile>> packer(new (std::nothrow) CTilePacker<Tile>(mode));
    if (!packer || !packer->Inflate(image, area)) return nullptr;
    return packer;
}

// The layer store and the record's packer of one pixel format.
template <class Tile> Tile& LayerStore(CMangaLayer& layer) {
    if constexpr (std::is_same_v<Tile, CImageTile32>)
        return layer.img32;
    else if constexpr (std::is_same_v<Tile, CImageTile8>)
        return layer.img8;
    else
        return layer.img1;
}

template <class Tile> std::unique_ptr<CTilePacker<Tile>>& PackedField(TUndoData& data) {
    if constexpr (std::is_same_v<Tile, CImageTile32>)
        return data.m_packed32;
    else if constexpr (std::is_same_v<Tile, CImageTile8>)
        return data.m_packed8;
    else
        return data.m_packed1;
}

// A snapshot of the layer, belonging to the layer's own page, its pixels packed in mode; null
// when layer is null too.
std::unique_ptr<CMangaLayerPacked> PackLayer(const CMangaLayer* layer, int64_t mode = TilePackSnappy);
// The layer's pixels inside rect (layer pixels), unpacked into the record's image of the
// layer's depth; other layer types store nothing.
bool CopyLayerPart(CMangaLayer& layer, const NRECT& rect, TUndoData* data);
// A full copy of a mask, cell by cell.
std::unique_ptr<CImageTile8> CopyMask(const CImageTile8& mask);
std::unique_ptr<CMangaVector> CopyVector(const CMangaVector& object);

// One value per layer in stack order.
std::vector<int> LayerIds(const CMangaEngine& page);
std::vector<int> LayerParentIds(const CMangaEngine& page);
std::vector<int> LayerGroups(const CMangaEngine& page);
TUndoLayerProp UndoLayerPropOf(const CMangaLayer& layer);
// Ascending indices of the layer's objects that are visible and selected.
std::vector<int> VisibleSelectedObjects(const CMangaLayer& layer);
// The checker flag and the background's red, green and blue into m_value.
void StoreBackground(const CMangaEngine& page, TUndoData* data);
// The place and size of a layer's pixel store (page offset as x, y), appended to stores; for
// the listed layers of a page, one each (an index without a layer gives an empty rectangle).
// False when the list cannot grow.
NRECT StoreRect(const CMangaLayer& layer);
bool StoreGeometry(const CMangaLayer& layer, std::vector<NRECT>& stores);
bool StoreGeometries(const CMangaEngine& page, const std::vector<int>& indices, std::vector<NRECT>& stores);

} // namespace kiln
