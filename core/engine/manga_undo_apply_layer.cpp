// Restores of the layer kinds of undo records: snapshots of layers and ranges, added and
// deleted layers, the stack order and folders, link groups, properties, and moved layers and
// parts of layers.
#include "core/engine/manga_undo_apply_kinds.h"
#include "core/image/blt_rect.h"

#include <type_traits>
#include <unordered_map>

namespace kiln {

namespace {

void RestoreLayer(CMangaEngine& page, int index, const CMangaLayerPacked* packed) {
    CMangaLayer* layer = page.LayerAt(index);
    packed->Deflate(layer, &page);
    layer->UpdateHistogram();
}

void InsertLayer(CMangaEngine& page, int index, const CMangaLayerPacked* packed) {
    if (CMangaLayer* layer = page.layers.add(index)) {
        layer->page = &page;
        packed->Deflate(layer, &page);
    }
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

// Kinds 21 and 22: the moved part's pixels go back where they were, and for 21 the selection.
void RestorePart(const TUndoData& data, const TUndoApply& apply) {
    CMangaEngine& page = apply.page;
    CMangaLayer* layer = page.LayerAt(data.m_value[0]);
    const NRECT& at = data.m_rect;
    const auto put = [&](auto& image, const auto* part) {
        if (!part) return;
        CBltInfo<typename std::remove_reference_t<decltype(image)>::PixelType> info;
        info.op = BltCopy;
        BltRect(&info, image, at.x, at.y, *part, 0, 0, part->Width(), part->Height());
        const NRECT all(0, 0, image.Width(), image.Height());
        image.Optimize(&all);
    };
    if (layer->type == Layer1bpp) put(layer->img1, data.m_image1.get());
    if (layer->type == Layer8bpp) put(layer->img8, data.m_image8.get());
    if (layer->type == Layer32bpp) put(layer->img32, data.m_image32.get());
    if (data.m_type == UndoLayerMovePart && data.m_selectImage) {
        CMangaSelect* select = page.SelectAt(0);
        const CImageTile8& stored = *data.m_selectImage;
        CImageTile8& mask = select->m_image;
        mask.Resize(stored.Width(), stored.Height());
        mask.Clear();
        for (int row = 0; row < mask.Rows(); ++row)
            for (int col = 0; col < mask.Cols(); ++col) mask.CopyTile(col, row, stored);
        select->m_type = data.m_selectType;
        const NRECT content = mask.AllocatedRect();
        select->OnUpdateNew(content.x, content.y, content.width, content.height);
        select->m_ants.GetRegion(&mask);
    }
    NRECT r = at;
    r.Align(128);
    apply.LayerEdit(layer, r);
}

// Kind 23: raster and text layers move their pixels, vector layers their objects.
void MoveLayers(const TUndoData& data, const TUndoApply& apply, int dx, int dy) {
    CMangaEngine& page = apply.page;
    for (int index : data.m_indices) {
        CMangaLayer* layer = page.LayerAt(index);
        if (!layer) continue;
        if (layer->TypeBitmap() || layer->type == LayerText) {
            layer->Move(dx, dy);
        } else if (layer->TypeVector()) {
            for (int i = 0; i < layer->vectors.count(); ++i) layer->vectors[i]->MoveOffset(dx, dy);
        }
        if (apply.view) apply.view->LayerEdit(layer, layer == page.ActiveLayer());
    }
}

} // namespace

void ApplyLayerStep(const TUndoData& d, const TUndoApply& apply) {
    CMangaEngine& page = apply.page;
    const auto& v = d.m_value;
    // The kinds that add, delete or move run backwards on undo.
    const bool forward = apply.redo;
    switch (d.m_type) {
    case UndoLayer:
        RestoreLayer(page, v[0], d.m_layerPacked.get());
        apply.Reactivate();
        break;
    case UndoLayer2:
        RestoreLayer(page, v[0], d.m_layerPacked.get());
        RestoreLayer(page, v[1], d.m_layerPacked2.get());
        apply.Reactivate();
        break;
    case UndoLayerSelect: {
        RestoreLayer(page, v[0], d.m_layerPacked.get());
        CMangaSelect* select = page.ActiveSelect();
        d.m_packed8->Deflate(select->m_image);
        select->m_ants.GetRegion(&select->m_image);
        select->OnUpdate();
        apply.Reactivate();
        break;
    }
    case UndoLayerRange:
        d.m_enginePacked->DeflateRange(&page, v[0]);
        break;
    case UndoLayerIndex:
        d.m_enginePacked->DeflateIndexed(&page, d.m_indices);
        apply.Reactivate();
        break;
    case UndoLayerAdd:
    case UndoLayerDelete:
        // Undoing an addition and redoing a deletion remove; the other two put the layer back.
        if ((d.m_type == UndoLayerAdd) != forward)
            RemoveLayer(page, v[0]);
        else
            InsertLayer(page, v[0], d.m_layerPacked.get());
        apply.Reactivate();
        break;
    case UndoLayerInsert:
        if (forward)
            page.layers.insert(v[0], v[1]);
        else
            page.layers.insert(v[1], v[0]);
        SetParents(page, d.m_indices);
        apply.Reactivate();
        break;
    case UndoLayerInserts:
        OrderByIds(page, d.m_ids, d.m_indices);
        page.SetActive(v[0]);
        break;
    case UndoLayerMerge:
        if (forward) {
            page.MergeDownLayer(v[0]);
        } else {
            RestoreLayer(page, v[1], d.m_layerPacked2.get());
            InsertLayer(page, v[0], d.m_layerPacked.get());
            page.SetActive(v[0]);
        }
        break;
    case UndoGroup:
        for (size_t i = 0; i < d.m_indices.size() && int(i) < page.LayerCount(); ++i)
            page.LayerAt(int(i))->group = d.m_indices[i];
        break;
    case UndoLayerProp: {
        CMangaLayer* layer = page.LayerAt(v[0]);
        layer->prop = d.m_layerProp;
        layer->SetHalftone();
        layer->OnUpdate();
        break;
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
        break;
    case UndoLayerMove: {
        CMangaLayer* layer = page.LayerAt(v[0]);
        const int sign = forward ? 1 : -1;
        layer->Move(sign * v[1], sign * v[2]);
        if (apply.view) apply.view->LayerEdit(layer);
        break;
    }
    case UndoLayerMovePart:
    case UndoLayerMovePartCopy:
        RestorePart(d, apply);
        break;
    case UndoLayerMoveMany: {
        const int sign = forward ? 1 : -1;
        MoveLayers(d, apply, sign * v[1], sign * v[2]);
        break;
    }
    default:
        break;
    }
}

} // namespace kiln
