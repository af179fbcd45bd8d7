/*
 * Copies layer pixels, masks, vector objects and page-wide values into forms an undo record can
 * own. Nothing here writes to the history; the caller gets a new object, a vector of values or
 * fields filled in its TUndoData. Running out of memory while copying an image, mask or object is
 * answered with null or false, so an incomplete copy can be told from a usable one. The layouts
 * must match what the restoring functions read back by position.
 */
#include "core/engine/manga_undo_capture.h"

#include "core/engine/manga_layer.h"
#include "core/engine/manga_layer_packed.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_vector.h"
#include "core/image/image_malloc.h"

namespace kiln {

namespace {

template <class Tile> bool CopyPart(Tile& store, const NRECT& rect, std::unique_ptr<Tile>& part) {
    part.reset(new (std::nothrow) Tile());
    if (!part || !part->Resize(rect.width, rect.height)) return false;
    // Blt's outcome is not looked at here, so a tile it could not allocate shows only through the
    // watch, which must exist before the blit.
    const CAllocationWatch watch;
    CBltInfo<typename Tile::PixelType> info;
    info.op = BltCopy;
    part->Blt(&info, 0, 0, store, rect.x, rect.y, rect.width, rect.height);
    return !watch.Failed();
}

} // namespace

std::unique_ptr<CMangaLayerPacked> PackLayer(const CMangaLayer* layer, int64_t mode) {
    std::unique_ptr<CMangaLayerPacked> packed(new (std::nothrow) CMangaLayerPacked());
    if (!packed) return nullptr;
    packed->m_packMode = mode;
    if (!packed->Inflate(layer, layer ? layer->page : nullptr)) return nullptr;
    return packed;
}

// Fills just the image that matches the layer's type. Other types store nothing and still answer
// true, and RestorePart skips an image that is null. On false the record may already hold a
// partial image.
bool CopyLayerPart(CMangaLayer& layer, const NRECT& rect, TUndoData* data) {
    switch (layer.type) {
    case Layer32bpp:
        return CopyPart(layer.img32, rect, data->m_image32);
    case Layer8bpp:
        return CopyPart(layer.img8, rect, data->m_image8);
    case Layer1bpp:
        return CopyPart(layer.img1, rect, data->m_image1);
    default:
        return true;
    }
}

std::unique_ptr<CImageTile8> CopyMask(const CImageTile8& mask) {
    std::unique_ptr<CImageTile8> copy(new (std::nothrow) CImageTile8());
    if (!copy || !copy->Copy(mask)) return nullptr;
    return copy;
}

std::unique_ptr<CMangaVector> CopyVector(const CMangaVector& object) {
    std::unique_ptr<CMangaVector> copy(new (std::nothrow) CMangaVector());
    if (!copy) return nullptr;
    // A picture the copy cannot make is dropped without a word: such a copy is no copy.
    const CAllocationWatch watch;
    copy->Copy(&object, object.m_parent);
    return watch.Failed() ? nullptr : std::move(copy);
}

namespace {

// Entry i belongs to the layer at position i, the pairing SetParents and OrderByIds rely on when
// they compare the vector's length with the layer count.
template <class Field> std::vector<int> PerLayer(const CMangaEngine& page, Field field) {
    std::vector<int> values;
    values.reserve(size_t(page.LayerCount()));
    for (int i = 0; i < page.LayerCount(); ++i) values.push_back(field(*page.LayerAt(i)));
    return values;
}

} // namespace

std::vector<int> LayerIds(const CMangaEngine& page) {
    return PerLayer(page, [](const CMangaLayer& layer) { return layer.id; });
}

std::vector<int> LayerParentIds(const CMangaEngine& page) {
    return PerLayer(page, [](const CMangaLayer& layer) { return layer.parentId; });
}

std::vector<int> LayerGroups(const CMangaEngine& page) {
    return PerLayer(page, [](const CMangaLayer& layer) { return layer.group; });
}

// Values are matched by position, so their order must follow the fields of TUndoLayerProp.
TUndoLayerProp UndoLayerPropOf(const CMangaLayer& layer) {
    return {layer.prop.clipping, layer.prop.protectAlpha, layer.prop.locked, layer.prop.alpha};
}

// Indices come out ascending: with objects 0, 2 and 3 selected and 2 hidden, the result is {0, 3}.
std::vector<int> VisibleSelectedObjects(const CMangaLayer& layer) {
    std::vector<int> indices;
    for (int i = 0; i < layer.vectors.count(); ++i)
        if (layer.vectors.selected(i) && layer.vectors[i]->m_prop.m_visible) indices.push_back(i);
    return indices;
}

NRECT StoreRect(const CMangaLayer& layer) {
    return NRECT(layer.OfsX(), layer.OfsY(), layer.Width(), layer.Height());
}

bool StoreGeometry(const CMangaLayer& layer, std::vector<NRECT>& stores) {
    try {
        stores.push_back(StoreRect(layer));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// On false, rectangles pushed before the failure stay in stores.
bool StoreGeometries(const CMangaEngine& page, const std::vector<int>& indices, std::vector<NRECT>& stores) {
    try {
        for (int index : indices) {
            const CMangaLayer* layer = page.LayerAt(index);
            // An index without a layer still gets an entry, because MoveLayers pairs stores[k]
            // with indices[k]; skipping it would shift every later rectangle onto the wrong layer.
            stores.push_back(layer ? StoreRect(*layer) : NRECT());
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The slot order is the one Restore reads for UndoBG, where only a 1 in slot 0 turns the
// checkerboard on.
void StoreBackground(const CMangaEngine& page, TUndoData* data) {
    data->m_value[0] = page.checkerBG ? 1 : 0;
    data->m_value[1] = page.bgColor.r;
    data->m_value[2] = page.bgColor.g;
    data->m_value[3] = page.bgColor.b;
}

} // namespace kiln
