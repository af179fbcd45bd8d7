// Restores of the layer kinds of undo records: snapshots of layers and ranges, added and
// deleted layers, the stack order and folders, link groups, properties, and moved layers and
// parts of layers.
#include "core/engine/manga_engine_packed.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_layer_packed.h"
#include "core/engine/manga_layer_resample.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo_apply_kinds.h"
#include "core/image/blt_rect.h"
#include "core/image/image_malloc.h"

#include <memory>
#include <new>
#include <unordered_map>

namespace kiln {

namespace {

// A layer made aside from its snapshot, with its histograms; null when memory runs out.
std::unique_ptr<CMangaLayer> BuildLayer(CMangaEngine& page, const CMangaLayerPacked* packed) {
    std::unique_ptr<CMangaLayer> layer = packed ? packed->Build(&page) : nullptr;
    if (layer) layer->UpdateHistogram();
    return layer;
}

// The built layer takes the place of the layer at index, which goes.
void ReplaceLayer(CMangaEngine& page, int index, std::unique_ptr<CMangaLayer> built) {
    delete page.layers.replace(index, built.release());
}

bool RestoreLayer(CMangaEngine& page, int index, const CMangaLayerPacked* packed) {
    std::unique_ptr<CMangaLayer> built = BuildLayer(page, packed);
    if (!built) return false;
    ReplaceLayer(page, index, std::move(built));
    return true;
}

// Inserts a built layer at index; false (the layer gone) when the list cannot take it.
bool InsertLayer(CMangaEngine& page, int index, std::unique_ptr<CMangaLayer> built) {
    return built && page.layers.adopt_at(built.release(), index);
}

void RemoveLayer(CMangaEngine& page, int index) {
    page.layers.erase(index);
    page.layers.select_adjust();
    if (page.LayerCount() > 0) page.SetActive(index - 1);
}

// Each layer at position i takes values[i] as its parent folder id, when there is one per layer.
void SetParents(CMangaEngine& page, const std::vector<int>& values) {
    if (int(values.size()) != page.LayerCount()) return;
    for (int i = 0; i < page.LayerCount(); ++i) page.LayerAt(i)->parentId = values[size_t(i)];
}

// Puts the layers back in the order of their ids. Only a permutation of the page's own ids
// can be followed: with a repeated or foreign id one layer would take two positions and
// another none, so such a record is passed over as one of the wrong length is.
void OrderByIds(CMangaEngine& page, const std::vector<int>& ids, const std::vector<int>& parents) {
    const int n = page.LayerCount();
    if (int(ids.size()) == n) {
        std::unordered_map<int, CMangaLayer*> byId;
        for (int i = 0; i < n; ++i) byId.emplace(page.LayerAt(i)->id, page.LayerAt(i));
        std::vector<CMangaLayer*> order;
        for (int id : ids) {
            const auto found = byId.find(id);
            if (found == byId.end()) break;
            order.push_back(found->second);
            byId.erase(found);
        }
        // Every layer lands in exactly one position, so the ones replaced are all put back.
        if (int(order.size()) == n)
            for (int i = 0; i < n; ++i) page.SetLayer(i, order[size_t(i)]);
    }
    if (n > 0) SetParents(page, parents);
}

// A copy of image with part blitted in at (x, y), built aside; false when a tile of it could not
// be made.
template <class Tile> bool BuildPart(const Tile& image, const Tile& part, int x, int y, Tile& out) {
    const CAllocationWatch watch;
    if (!out.Copy(image)) return false;
    CBltInfo<typename Tile::PixelType> info;
    info.op = BltCopy;
    BltRect(&info, out, x, y, part, 0, 0, part.Width(), part.Height());
    OptimizeAll(out);
    return !watch.Failed();
}

// Kinds 21 and 22: the moved part's pixels go back where they were, and for 21 the selection.
bool RestorePart(const TUndoData& data, const TUndoApply& apply) {
    CMangaEngine& page = apply.page;
    CMangaLayer* layer = page.LayerAt(data.m_value[0]);
    const NRECT& at = data.m_rect;
    CImageTile32 built32;
    CImageTile8 built8;
    CImageTile1 built1;
    bool made = true;
    if (layer->type == Layer1bpp && data.m_image1)
        made = BuildPart(layer->img1, *data.m_image1, at.x, at.y, built1);
    if (layer->type == Layer8bpp && data.m_image8)
        made = BuildPart(layer->img8, *data.m_image8, at.x, at.y, built8);
    if (layer->type == Layer32bpp && data.m_image32)
        made = BuildPart(layer->img32, *data.m_image32, at.x, at.y, built32);
    CImageTile8 mask;
    const bool withMask = data.m_type == UndoLayerMovePart && data.m_selectImage;
    if (!made || (withMask && !mask.Copy(*data.m_selectImage))) return false;
    if (layer->type == Layer1bpp && data.m_image1) layer->img1.Swap(built1);
    if (layer->type == Layer8bpp && data.m_image8) layer->img8.Swap(built8);
    if (layer->type == Layer32bpp && data.m_image32) layer->img32.Swap(built32);
    if (withMask) {
        CMangaSelect* select = page.SelectAt(0);
        select->m_image.Swap(mask);
        select->m_type = data.m_selectType;
        select->m_mipmap.Resize();
        const NRECT content = select->m_image.AllocatedRect();
        select->OnUpdateNew(content.x, content.y, content.width, content.height);
        select->m_ants.GetRegion(&select->m_image);
    }
    NRECT r = at;
    r.Align(128);
    apply.LayerEdit(layer, r);
    return true;
}

// Kinds 20 and 23: raster and text layers move their pixels, vector layers their objects (kind
// 23 only). A raster layer's store comes back at the place and size the record keeps for it
// (stores[k] for the k-th listed layer); every store is made before any layer changes.
bool MoveLayers(const std::vector<int>& indices, const std::vector<NRECT>& stores, const TUndoApply& apply,
                int dx, int dy, bool objects) {
    CMangaEngine& page = apply.page;
    std::unique_ptr<CLayerNewStore[]> built(new (std::nothrow) CLayerNewStore[indices.size()]);
    if (!built) return false;
    for (size_t k = 0; k < indices.size(); ++k) {
        CMangaLayer* layer = page.LayerAt(indices[k]);
        if (layer && layer->TypeBitmap() && !BuildShiftedStore(*layer, dx, dy, stores[k], built[k]))
            return false;
    }
    for (size_t k = 0; k < indices.size(); ++k) {
        CMangaLayer* layer = page.LayerAt(indices[k]);
        if (!layer) continue;
        if (layer->TypeBitmap()) {
            TakeStore(*layer, built[k]);
            layer->OnUpdate();
        } else if (layer->type == LayerText) {
            layer->Move(dx, dy);
        } else if (layer->TypeVector() && objects) {
            for (int i = 0; i < layer->vectors.count(); ++i) layer->vectors[i]->MoveOffset(dx, dy);
        }
    }
    return true;
}

} // namespace

bool ApplyLayerStep(const TUndoData& d, const TUndoApply& apply) {
    CMangaEngine& page = apply.page;
    const auto& v = d.m_value;
    // The kinds that add, delete or move run backwards on undo.
    const bool forward = apply.redo;
    switch (d.m_type) {
    case UndoLayer:
        if (!RestoreLayer(page, v[0], d.m_layerPacked.get())) return false;
        apply.Reactivate();
        return true;
    case UndoLayer2: {
        std::unique_ptr<CMangaLayer> first = BuildLayer(page, d.m_layerPacked.get());
        std::unique_ptr<CMangaLayer> second = BuildLayer(page, d.m_layerPacked2.get());
        if (!first || !second) return false;
        ReplaceLayer(page, v[0], std::move(first));
        ReplaceLayer(page, v[1], std::move(second));
        apply.Reactivate();
        return true;
    }
    case UndoLayerSelect: {
        std::unique_ptr<CMangaLayer> built = BuildLayer(page, d.m_layerPacked.get());
        CMangaSelect* select = page.ActiveSelect();
        // The packer writes the mask whole or not at all.
        if (!built || !d.m_packed8->Deflate(select->m_image)) return false;
        ReplaceLayer(page, v[0], std::move(built));
        select->m_ants.GetRegion(&select->m_image);
        select->OnUpdate();
        apply.Reactivate();
        return true;
    }
    case UndoLayerRange:
        return d.m_enginePacked->DeflateRange(&page, v[0]);
    case UndoLayerIndex:
        if (!d.m_enginePacked->DeflateIndexed(&page, d.m_indices)) return false;
        apply.Reactivate();
        return true;
    case UndoLayerAdd:
    case UndoLayerDelete:
        // Undoing an addition and redoing a deletion remove; the other two put the layer back.
        if ((d.m_type == UndoLayerAdd) != forward)
            RemoveLayer(page, v[0]);
        else if (!InsertLayer(page, v[0], BuildLayer(page, d.m_layerPacked.get())))
            return false;
        apply.Reactivate();
        return true;
    case UndoLayerInsert:
        if (forward)
            page.layers.insert(v[0], v[1]);
        else
            page.layers.insert(v[1], v[0]);
        SetParents(page, d.m_indices);
        apply.Reactivate();
        return true;
    case UndoLayerInserts:
        OrderByIds(page, d.m_ids, d.m_indices);
        page.SetActive(v[0]);
        return true;
    case UndoLayerMerge: {
        if (forward) return page.MergeDownLayer(v[0]);
        std::unique_ptr<CMangaLayer> lower = BuildLayer(page, d.m_layerPacked2.get());
        if (!lower || !InsertLayer(page, v[0], BuildLayer(page, d.m_layerPacked.get()))) return false;
        ReplaceLayer(page, v[1], std::move(lower));
        page.SetActive(v[0]);
        return true;
    }
    case UndoGroup:
        for (size_t i = 0; i < d.m_indices.size() && int(i) < page.LayerCount(); ++i)
            page.LayerAt(int(i))->group = d.m_indices[i];
        return true;
    case UndoLayerProp: {
        CMangaLayer* layer = page.LayerAt(v[0]);
        // Showing or hiding a layer is no step of the history: undoing a rename must not bring
        // back the visibility the layer had before it.
        const bool visible = layer->prop.visible;
        layer->prop = d.m_layerProp;
        layer->prop.visible = visible;
        layer->SetHalftone();
        layer->OnUpdate();
        return true;
    }
    case UndoLayerProps:
        for (size_t k = 0; k < d.m_indices.size(); ++k) {
            CMangaLayer* layer = page.LayerAt(d.m_indices[k]);
            const TUndoLayerProp& p = d.m_layerProps[k];
            layer->prop.clipping = p.clipping;
            layer->prop.protectAlpha = p.protectAlpha;
            layer->prop.locked = p.locked;
            layer->prop.alpha = uint8_t(p.alpha);
        }
        return true;
    case UndoLayerMove: {
        const int sign = forward ? 1 : -1;
        if (!MoveLayers({v[0]}, d.m_stores, apply, sign * v[1], sign * v[2], false)) return false;
        if (apply.view) apply.view->LayerEdit(page.LayerAt(v[0]));
        return true;
    }
    case UndoLayerMovePart:
    case UndoLayerMovePartCopy:
        return RestorePart(d, apply);
    case UndoLayerMoveMany: {
        const int sign = forward ? 1 : -1;
        if (!MoveLayers(d.m_indices, d.m_stores, apply, sign * v[1], sign * v[2], true)) return false;
        if (apply.view)
            for (int index : d.m_indices)
                if (CMangaLayer* layer = page.LayerAt(index))
                    apply.view->LayerEdit(layer, layer == page.ActiveLayer());
        return true;
    }
    default:
        return true;
    }
}

} // namespace kiln
