// Push operations of the layer kinds: snapshots, the stack order, properties and moves.
#include "core/engine/manga_engine_packed.h"
#include "core/engine/manga_layer_packed.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_capture.h"
#include "core/engine/tile_count.h"

namespace kiln {

namespace {

// Assigns even on failure, so the field is null whenever this answers false.
bool SnapshotInto(std::unique_ptr<CMangaLayerPacked>& field, const CMangaLayer* layer,
                  int64_t mode = TilePackSnappy) {
    return (field = PackLayer(layer, mode)) != nullptr;
}

// The tiles of the pixel store a snapshot of the layer packs.
uint64_t SnapshotTiles(const CMangaLayer& layer) {
    // Layer types not listed count 0 tiles and so never reach the raw mode in SnapshotMode.
    switch (layer.type) {
    case Layer1bpp:
        return AllocatedTileCount(layer.img1);
    case Layer8bpp:
        return AllocatedTileCount(layer.img8);
    case Layer32bpp:
    case LayerText:
        return AllocatedTileCount(layer.img32);
    default:
        return 0;
    }
}

} // namespace

// Picks how a snapshot is packed. When the history packs with Snappy, a layer with more than
// kRawCellsAtMost allocated tiles is copied raw instead, and m_deferredSlot notes the slot at
// m_head; a layer with exactly that many keeps m_packMode. Callers use it inside the Push
// callback, so m_head is read while the record is being filled.
int64_t CMangaUndo::SnapshotMode(const CMangaLayer* layer) {
    if (m_packMode != TilePackSnappy || !layer || SnapshotTiles(*layer) <= uint64_t(kRawCellsAtMost))
        return m_packMode;
    m_deferredSlot = m_head;
    return TilePackRaw;
}

bool CMangaUndo::PushUndoLayer(const CMangaLayer* layer, int layerIndex, std::string label) {
    return Push(UndoLayer, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = layerIndex;
        return SnapshotInto(d.m_layerPacked, layer, SnapshotMode(layer));
    });
}

// Both layers are packed in the default Snappy mode whatever their size, so no slot is deferred.
// The second is skipped once the first fails.
bool CMangaUndo::PushUndoLayer2(const CMangaLayer* first, const CMangaLayer* second, int firstIndex,
                                int secondIndex, std::string label) {
    return Push(UndoLayer2, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = firstIndex;
        d.m_value[1] = secondIndex;
        return SnapshotInto(d.m_layerPacked, first) && SnapshotInto(d.m_layerPacked2, second);
    });
}

bool CMangaUndo::PushUndoLayerSelect(const CMangaLayer* layer, int layerIndex, const CMangaSelect* select,
                                     std::string label) {
    return Push(UndoLayerSelect, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = layerIndex;
        // The test of select comes before its image is read; nullptr as the area packs the whole
        // mask.
        return SnapshotInto(d.m_layerPacked, layer) && select &&
               (d.m_packed8 = PackRect(select->m_image, nullptr, m_packMode)) != nullptr;
    });
}

// UndoStepFits later checks the packed range against the page from m_value[0], so first has to be
// the index the range was taken at.
bool CMangaUndo::PushUndoLayerRange(const CMangaEngine& page, int first, int last, std::string label) {
    return Push(UndoLayerRange, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = first;
        d.m_value[1] = last;
        d.m_enginePacked.reset(new (std::nothrow) CMangaEnginePacked());
        return d.m_enginePacked && d.m_enginePacked->InflateRange(&page, first, last);
    });
}

bool CMangaUndo::PushUndoLayerIndex(const CMangaEngine& page, const std::vector<int>& indices,
                                    std::string label) {
    return Push(UndoLayerIndex, std::move(label), [&](TUndoData& d) {
        d.m_indices = indices;
        d.m_enginePacked.reset(new (std::nothrow) CMangaEnginePacked());
        return d.m_enginePacked && d.m_enginePacked->InflateIndexed(&page, indices);
    });
}

// Pushed once the layer is in place, so its index is enough for undo. The snapshot that
// UndoStepFits wants for redo is not taken here.
bool CMangaUndo::PushUndoLayerAdd(int layerIndex, std::string label) {
    return Push(UndoLayerAdd, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = layerIndex;
        return true;
    });
}

bool CMangaUndo::PushUndoLayerDelete(const CMangaLayer* layer, int layerIndex, std::string label) {
    return Push(UndoLayerDelete, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = layerIndex;
        return SnapshotInto(d.m_layerPacked, layer);
    });
}

bool CMangaUndo::PushUndoLayerInsert(const CMangaEngine& page, int newIndex, int oldIndex,
                                     std::string label) {
    return Push(UndoLayerInsert, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = newIndex;
        d.m_value[1] = oldIndex;
        // Parent ids are kept for the whole stack, not just the moved layer, because UndoStepFits
        // compares their number with the page's layer count.
        d.m_indices = LayerParentIds(page);
        return true;
    });
}

bool CMangaUndo::PushUndoLayerInserts(const CMangaEngine& page, std::string label) {
    return Push(UndoLayerInserts, std::move(label), [&](TUndoData& d) {
        d.m_ids = LayerIds(page);
        d.m_indices = LayerParentIds(page);
        // On an empty page -1 stands for having no active layer.
        d.m_value[0] = page.LayerCount() > 0 ? page.ActiveIndex() : -1;
        return true;
    });
}

bool CMangaUndo::PushUndoLayerMerge(const CMangaLayer* upper, int upperIndex, const CMangaLayer* lower,
                                    int lowerIndex, bool flag, std::string label) {
    return Push(UndoLayerMerge, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = upperIndex;
        d.m_value[1] = lowerIndex;
        d.m_value[2] = flag ? 1 : 0;
        // Upper goes to m_layerPacked and lower to m_layerPacked2. Either call may defer the slot,
        // and both would write the same m_head, so one slot covers both snapshots.
        return SnapshotInto(d.m_layerPacked, upper, SnapshotMode(upper)) &&
               SnapshotInto(d.m_layerPacked2, lower, SnapshotMode(lower));
    });
}

bool CMangaUndo::PushUndoGroup(const CMangaEngine& page, std::string label) {
    return Push(UndoGroup, std::move(label), [&](TUndoData& d) {
        d.m_indices = LayerGroups(page);
        return true;
    });
}

bool CMangaUndo::PushUndoLayerProp(int layerIndex, const TMangaLayerProp& prop, std::string label) {
    return Push(UndoLayerProp, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = layerIndex;
        d.m_layerProp = prop;
        return true;
    });
}

bool CMangaUndo::PushUndoLayerProps(const CMangaEngine& page, const std::vector<int>& indices,
                                    std::string label) {
    return Push(UndoLayerProps, std::move(label), [&](TUndoData& d) {
        d.m_indices = indices;
        for (int index : indices) {
            // A listed index without a layer could not be restored either.
            const CMangaLayer* layer = page.LayerAt(index);
            if (!layer) return false;
            // Grows in step with m_indices, so entry i of one list belongs to entry i of the
            // other; UndoStepFits rejects lists of unequal length.
            d.m_layerProps.push_back(UndoLayerPropOf(*layer));
        }
        return true;
    });
}

bool CMangaUndo::PushUndoLayerMove(const CMangaLayer* layer, int layerIndex, int dx, int dy,
                                   std::string label) {
    return Push(UndoLayerMove, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = layerIndex;
        d.m_value[1] = dx;
        d.m_value[2] = dy;
        // Appends one rectangle to m_stores, which starts empty, giving the single entry
        // UndoStepFits demands.
        return layer && StoreGeometry(*layer, d.m_stores);
    });
}

bool CMangaUndo::PushUndoLayerMovePart(CMangaLayer* layer, int layerIndex, const CMangaSelect* select,
                                       const NRECT* rect, std::string label) {
    return Push(UndoLayerMovePart, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = layerIndex;
        if (rect) d.m_rect = *rect;
        // A null layer or mask fails the callback before either is dereferenced. A null rect is no
        // failure: m_rect keeps its default value.
        if (!layer || !select) return false;
        d.m_selectType = select->m_type;
        return CopyLayerPart(*layer, d.m_rect, &d) &&
               (d.m_selectImage = CopyMask(select->m_image)) != nullptr;
    });
}

// Unlike the part move, no mask is stored and none is required for the step to fit.
bool CMangaUndo::PushUndoLayerMovePartCopy(CMangaLayer* layer, int layerIndex, const NRECT* rect,
                                           std::string label) {
    return Push(UndoLayerMovePartCopy, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = layerIndex;
        if (rect) d.m_rect = *rect;
        return layer && CopyLayerPart(*layer, d.m_rect, &d);
    });
}

bool CMangaUndo::PushUndoLayerMoveMany(const CMangaEngine& page, const std::vector<int>& indices, int dx,
                                       int dy, std::string label) {
    return Push(UndoLayerMoveMany, std::move(label), [&](TUndoData& d) {
        d.m_indices = indices;
        // The offsets use slots 1 and 2 as in a single move; slot 0 stays 0, since the layers are
        // listed in m_indices.
        d.m_value[1] = dx;
        d.m_value[2] = dy;
        // An index without a layer still adds an empty rectangle, so m_stores stays as long as
        // m_indices: indices {1, 9} on a page of 3 layers give two entries, the second empty.
        return StoreGeometries(page, indices, d.m_stores);
    });
}

} // namespace kiln
