/*
 * Reads a layer's overlay materials into undo records, turning an active index that is not valid
 * into -1.
 */
#include "core/engine/manga_undo_material.h"

#include <new>

namespace kiln {

int MaterialCount(const CMangaLayer& layer) {
    return layer.materials.materials.count();
}

int ActiveMaterial(const CMangaLayer& layer) {
    const auto& list = layer.materials.materials;
    return list.valid(list.active()) ? list.active() : -1;
}

bool StoreMaterial(const CMangaLayer& layer, int index, int kind, bool picture, TUndoData* data) {
    const CMangaLayerOverlayData* material = layer.materials.materials.get(index);
    if (!material) return false;
    // Only a negative kind is replaced by the material's own and written to m_value[2]; a given
    // kind leaves that slot to the caller.
    if (kind < 0) kind = data->m_value[2] = material->kind;
    data->m_frameColor = material->color;
    switch (kind) {
    case MaterialBitmap:
        data->m_real = {material->x, material->y, material->mulx, material->muly, material->rot};
        break;
    case MaterialFrameRect:
        data->m_real = {material->x0, material->y0, material->x1, material->y1, double(material->fw)};
        break;
    // Every kind but the bitmap and the rectangular frame is stored as a polygon, with fw in
    // m_real[0].
    default:
        data->m_real[0] = double(material->fw);
        data->m_polygon = material->polygon;
        break;
    }
    if (!picture) return true;
    data->m_image32.reset(new (std::nothrow) CImageTile32());
    return data->m_image32 && data->m_image32->Copy(material->image);
}

} // namespace kiln
