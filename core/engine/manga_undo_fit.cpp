/*
 * Decides from a record and the current page whether a step can be applied, without changing
 * either. UndoStepFits wraps both in a CStepCheck and picks the condition for the record's kind;
 * the helpers look up layers, objects and materials by the numbers in m_value. What m_value holds
 * depends on the kind, so these conditions must agree with the slots the push operations fill.
 * Kinds that add or remove something test opposite things for undo and redo.
 */
#include "core/engine/manga_undo_fit.h"

#include "core/engine/manga_engine_packed.h"
#include "core/engine/manga_undo_material.h"

#include <algorithm>

namespace kiln {

namespace {

class CStepCheck {
public:
    CStepCheck(const TUndoData& data, const CMangaEngine& page) : d(data), page(page) {}

    int V(int i) const { return d.m_value[size_t(i)]; }
    bool Layer(int i) const { return page.LayerAt(i) != nullptr; }
    // An insertion may go right behind the last entry: with 4 layers, index 4 is open and 5 is
    // not. The page must also have room for one more.
    bool LayerInsertable(int i) const { return i >= 0 && i <= page.LayerCount() && page.CanAddLayer(); }
    bool Object(int layer, int object) const { return page.VectorAt(layer, object) != nullptr; }
    bool ObjectInsertable(int layer, int object) const {
        const CMangaLayer* owner = page.LayerAt(layer);
        return owner && owner->TypeVector() && object >= 0 && object <= owner->vectors.count() &&
               !owner->vectors.full();
    }
    // all_of over an empty list is true, so a record naming no objects passes once the layer is a
    // vector layer.
    bool Objects(int layer, const std::vector<int>& objects) const {
        const CMangaLayer* owner = page.LayerAt(layer);
        return owner && owner->TypeVector() &&
               std::all_of(objects.begin(), objects.end(), [&](int i) { return owner->vectors.valid(i); });
    }
    bool Material(int layer, int index) const {
        const CMangaLayer* owner = page.LayerAt(layer);
        return owner && index >= 0 && index < MaterialCount(*owner);
    }
    // Reads the kind from m_value[2] besides checking the position, so it suits only records that
    // keep the kind there.
    bool MaterialInsertable(int layer, int index) const {
        const CMangaLayer* owner = page.LayerAt(layer);
        return owner && index >= 0 && index <= MaterialCount(*owner) && MaterialKind();
    }
    bool MaterialKind() const { return V(2) >= 0 && V(2) <= 2; }
    bool EveryLayer(const std::vector<int>& indices) const {
        return std::all_of(indices.begin(), indices.end(), [&](int i) { return Layer(i); });
    }
    // Values are matched to layers by position, so a list taken at another layer count cannot be
    // used.
    bool OnePerLayer(const std::vector<int>& values) const { return int(values.size()) == page.LayerCount(); }

    const TUndoData& d;
    const CMangaEngine& page;
};

} // namespace

bool UndoStepFits(const TUndoData& d, const CMangaEngine& page, TUndoDirection direction) {
    const CStepCheck c(d, page);
    const bool undo = direction == UndoDirection;
    switch (d.m_type) {
    case UndoCore:
        return d.m_enginePacked && d.m_enginePacked->WholePage();
    case UndoDpi:
    case UndoBG:
    case UndoGroup:
    case UndoRotate:
        return true;
    case UndoLayerMoveMany: // indices outside the stack are passed over
        return d.m_stores.size() == d.m_indices.size();
    case UndoRect32:
        return c.Layer(c.V(0)) && d.m_packed32;
    case UndoRect8:
        return c.Layer(c.V(0)) && d.m_packed8;
    case UndoRect1:
        return c.Layer(c.V(0)) && d.m_packed1;
    case UndoSelectRect:
        return page.SelectAt(c.V(0)) && d.m_packed8;
    case UndoLayer:
        return c.Layer(c.V(0)) && d.m_layerPacked;
    case UndoLayer2:
        return c.Layer(c.V(0)) && c.Layer(c.V(1)) && d.m_layerPacked && d.m_layerPacked2;
    case UndoLayerSelect:
        return c.Layer(c.V(0)) && page.ActiveSelect() && d.m_layerPacked && d.m_packed8;
    case UndoLayerRange:
        return d.m_enginePacked && d.m_enginePacked->FitsRange(page, c.V(0));
    case UndoLayerIndex:
        return d.m_enginePacked && d.m_enginePacked->FitsIndexed(page, d.m_indices);
    // Undoing an addition needs just the layer to be there. Redoing it needs an open position and
    // the snapshot: && binds tighter than ?: and so belongs to the redo branch.
    case UndoLayerAdd:
        return undo ? c.Layer(c.V(0)) : c.LayerInsertable(c.V(0)) && d.m_layerPacked;
    case UndoLayerDelete:
        return undo ? c.LayerInsertable(c.V(0)) && d.m_layerPacked : c.Layer(c.V(0));
    case UndoLayerInsert:
        return c.Layer(c.V(0)) && c.Layer(c.V(1)) && c.OnePerLayer(d.m_indices);
    case UndoLayerInserts:
        return c.OnePerLayer(d.m_ids) && c.OnePerLayer(d.m_indices);
    // With V(0) = 3 and V(1) = 2, undo passes on a page of 4 layers that can take another, given
    // both snapshots: layer 2 exists and position 3 is open. Redo instead needs layer 3 and,
    // through V(0) > 0, a position beneath it.
    case UndoLayerMerge:
        if (undo) return c.Layer(c.V(1)) && c.LayerInsertable(c.V(0)) && d.m_layerPacked && d.m_layerPacked2;
        return c.Layer(c.V(0)) && c.V(0) > 0;
    case UndoLayerMove:
        return c.Layer(c.V(0)) && d.m_stores.size() == 1;
    case UndoLayerProp:
    case UndoLayerMovePartCopy:
        return c.Layer(c.V(0));
    case UndoLayerProps:
        return d.m_layerProps.size() == d.m_indices.size() && c.EveryLayer(d.m_indices);
    case UndoLayerMovePart:
        return c.Layer(c.V(0)) && page.SelectAt(0) && d.m_selectImage;
    case UndoVector:
        return c.Object(c.V(0), c.V(1)) && d.m_vector;
    case UndoVectorProp:
        return c.Object(c.V(0), c.V(1));
    case UndoVectorAdd:
        return undo ? c.Object(c.V(0), c.V(1)) : c.ObjectInsertable(c.V(0), c.V(1)) && d.m_vector;
    case UndoVectorDelete:
        return undo ? c.ObjectInsertable(c.V(0), c.V(1)) && d.m_vector : c.Object(c.V(0), c.V(1));
    case UndoVectorInsert:
        return c.Object(c.V(0), c.V(1)) && c.Object(c.V(0), c.V(2));
    case UndoVectorMoves:
    case UndoVectorRotates:
        return c.Objects(c.V(0), d.m_indices);
    case UndoMatAdd:
        return undo ? c.Material(c.V(0), c.V(1)) : c.Layer(c.V(0)) && c.MaterialKind();
    case UndoMatDelete:
        return undo ? c.MaterialInsertable(c.V(0), c.V(1)) : c.Material(c.V(0), c.V(1));
    case UndoMatMove:
        return c.Material(c.V(0), c.V(1)) && c.MaterialKind();
    case UndoMatInsert:
        return c.Material(c.V(0), c.V(1)) && c.Material(c.V(0), c.V(2));
    }
    // A kind outside the enum ends up here and never fits.
    return false;
}

} // namespace kiln
