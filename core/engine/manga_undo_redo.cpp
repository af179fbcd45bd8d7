/*
 * Builds the record that lets an undone step be done again, choosing by the undo record's kind
 * what to keep. Indices, rectangles and offsets that identify the step are copied from the undo
 * record, while contents the undo will replace or remove are read from the page. The capture
 * therefore has to run before the undo changes the page. Layer, selection and object lookups are
 * dereferenced directly, so the record's indices must be valid on the page as it stands.
 */
#include "core/engine/manga_undo_redo.h"

#include "core/engine/manga_engine_packed.h"
#include "core/engine/manga_layer_packed.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo_capture.h"
#include "core/engine/manga_undo_material.h"

namespace kiln {

namespace {

// Both bounds are inclusive: first 0 and last 2 copy three slots.
void CopyValues(const TUndoData& from, TUndoData* to, int first, int last) {
    for (int i = first; i <= last; ++i) to->m_value[size_t(i)] = from.m_value[size_t(i)];
}

// Tile selects both the layer's store and the matching packed field of the record, so one body
// serves the 32-, 8- and 1-bit kinds. The rectangle is copied first because PackRect receives the
// address of redo's own, leaving the undo record untouched.
template <class Tile>
bool CaptureRect(const TUndoData& undo, TUndoData* redo, CMangaEngine& page, int64_t mode) {
    redo->m_rect = undo.m_rect;
    CopyValues(undo, redo, 0, 0);
    const Tile& store = LayerStore<Tile>(*page.LayerAt(undo.m_value[0]));
    return (PackedField<Tile>(*redo) = PackRect(store, &redo->m_rect, mode)) != nullptr;
}

// The field is passed by reference so that UndoLayer2 can fill two different ones with the same
// code.
bool CaptureLayer(CMangaEngine& page, int index, std::unique_ptr<CMangaLayerPacked>& field) {
    return (field = PackLayer(page.LayerAt(index))) != nullptr;
}

// The rectangle must be in redo before CopyLayerPart, which is given it from there.
bool CapturePart(const TUndoData& undo, TUndoData* redo, CMangaEngine& page) {
    redo->m_rect = undo.m_rect;
    CopyValues(undo, redo, 0, 2);
    return CopyLayerPart(*page.LayerAt(undo.m_value[0]), redo->m_rect, redo);
}

} // namespace

// False can leave redo partly filled, for example when the second layer of UndoLayer2 fails after
// the first was packed, so a failed record must not be used.
bool CaptureRedo(const TUndoData& undo, TUndoData* redo, CMangaEngine& page, int64_t packMode) {
    switch (undo.m_type) {
    case UndoCore:
        redo->m_enginePacked.reset(new (std::nothrow) CMangaEnginePacked());
        // The nothrow allocation yields null on failure, which the && turns into false before the
        // call.
        return redo->m_enginePacked && redo->m_enginePacked->Inflate(&page);
    case UndoDpi:
        // The undo record already carries both values, so the page is not read: {350, 600} in the
        // undo record puts 600 in slot 0 here.
        redo->m_value[0] = undo.m_value[1];
        return true;
    case UndoBG:
        StoreBackground(page, redo);
        return true;
    case UndoRect32:
        return CaptureRect<CImageTile32>(undo, redo, page, packMode);
    case UndoRect8:
        return CaptureRect<CImageTile8>(undo, redo, page, packMode);
    case UndoRect1:
        return CaptureRect<CImageTile1>(undo, redo, page, packMode);
    case UndoSelectRect: {
        redo->m_rect = undo.m_rect;
        CopyValues(undo, redo, 0, 0);
        const CMangaSelect& select = *page.SelectAt(undo.m_value[0]);
        redo->m_selectType = select.m_type;
        return (redo->m_packed8 = PackRect(select.m_image, &redo->m_rect, packMode)) != nullptr;
    }
    case UndoLayer:
    // Undoing an added layer takes it off the page, so its contents have to be packed now, as for
    // a changed layer.
    case UndoLayerAdd:
        CopyValues(undo, redo, 0, 0);
        return CaptureLayer(page, undo.m_value[0], redo->m_layerPacked);
    case UndoLayer2:
        CopyValues(undo, redo, 0, 1);
        return CaptureLayer(page, undo.m_value[0], redo->m_layerPacked) &&
               CaptureLayer(page, undo.m_value[1], redo->m_layerPacked2);
    case UndoLayerSelect:
        CopyValues(undo, redo, 0, 0);
        return CaptureLayer(page, undo.m_value[0], redo->m_layerPacked) &&
               (redo->m_packed8 = PackRect(page.ActiveSelect()->m_image, nullptr, packMode)) != nullptr;
    case UndoLayerRange:
        CopyValues(undo, redo, 0, 1);
        redo->m_enginePacked.reset(new (std::nothrow) CMangaEnginePacked());
        return redo->m_enginePacked &&
               redo->m_enginePacked->InflateRange(&page, undo.m_value[0], undo.m_value[1]);
    case UndoLayerIndex:
        redo->m_indices = undo.m_indices;
        redo->m_enginePacked.reset(new (std::nothrow) CMangaEnginePacked());
        return redo->m_enginePacked && redo->m_enginePacked->InflateIndexed(&page, undo.m_indices);
    case UndoLayerDelete:
        // The index is enough, since deleting the layer again needs none of its contents.
        CopyValues(undo, redo, 0, 0);
        return true;
    case UndoLayerInsert:
        CopyValues(undo, redo, 0, 1);
        // Parent ids come from the page rather than the undo record, because they must describe
        // the arrangement the step produced.
        redo->m_indices = LayerParentIds(page);
        return true;
    case UndoLayerInserts:
        redo->m_ids = LayerIds(page);
        redo->m_indices = LayerParentIds(page);
        // An empty page has no active layer and is recorded as -1.
        redo->m_value[0] = page.LayerCount() > 0 ? page.ActiveIndex() : -1;
        return true;
    case UndoLayerMove:
        CopyValues(undo, redo, 0, 2);
        return StoreGeometry(*page.LayerAt(undo.m_value[0]), redo->m_stores);
    case UndoLayerMerge:
    case UndoVectorInsert:
    case UndoMatInsert:
        // These kinds are fully described by three numbers, so nothing is read from the page.
        CopyValues(undo, redo, 0, 2);
        return true;
    case UndoGroup:
        redo->m_indices = LayerGroups(page);
        return true;
    case UndoLayerProp:
        CopyValues(undo, redo, 0, 0);
        redo->m_layerProp = page.LayerAt(undo.m_value[0])->prop;
        return true;
    case UndoLayerProps:
        redo->m_indices = undo.m_indices;
        // Properties are stored in the order of m_indices, so entry i of both lists belongs
        // together: indices {4, 1} give layer 4's properties, then layer 1's.
        for (int index : undo.m_indices) redo->m_layerProps.push_back(UndoLayerPropOf(*page.LayerAt(index)));
        return true;
    case UndoLayerMovePart: {
        // The selection is always number 0 here, not one named by the record.
        const CMangaSelect& select = *page.SelectAt(0);
        redo->m_selectType = select.m_type;
        return (redo->m_selectImage = CopyMask(select.m_image)) && CapturePart(undo, redo, page);
    }
    case UndoLayerMovePartCopy:
        return CapturePart(undo, redo, page);
    case UndoLayerMoveMany:
        // Slot 0 is not carried over; the layers concerned are those in m_indices.
        CopyValues(undo, redo, 1, 2);
        redo->m_indices = undo.m_indices;
        return StoreGeometries(page, undo.m_indices, redo->m_stores);
    case UndoVector:
    case UndoVectorAdd:
        CopyValues(undo, redo, 0, 1);
        // Takes the object as the step left it, before the undo restores the earlier one or
        // removes the added one.
        return (redo->m_vector = CopyVector(*page.VectorAt(undo.m_value[0], undo.m_value[1]))) != nullptr;
    case UndoVectorDelete:
        // The object is off the page at this point, so its index must not be used to look it up.
        CopyValues(undo, redo, 0, 1);
        return true;
    case UndoVectorProp:
        CopyValues(undo, redo, 0, 1);
        redo->m_vectorProp = page.VectorAt(undo.m_value[0], undo.m_value[1])->m_prop;
        return true;
    case UndoVectorMoves:
    case UndoVectorRotates:
        CopyValues(undo, redo, 0, 1);
        // A move uses the first two reals and a rotation all three, so copying three suits both.
        // The same offset or angle is applied again, so no geometry is saved.
        for (size_t i = 0; i < 3; ++i) redo->m_real[i] = undo.m_real[i];
        redo->m_indices = undo.m_indices;
        return true;
    case UndoRotate:
        redo->m_rotType = undo.m_rotType;
        return true;
    case UndoMatAdd:
        CopyValues(undo, redo, 0, 2);
        redo->m_real = undo.m_real;
        redo->m_polygon = undo.m_polygon;
        redo->m_frameColor = undo.m_frameColor;
        // The image is optional, and its absence counts as success. When present it is duplicated,
        // so the two records do not share one.
        if (!undo.m_image32) return true;
        redo->m_image32.reset(new (std::nothrow) CImageTile32());
        return redo->m_image32 && redo->m_image32->Copy(*undo.m_image32);
    case UndoMatDelete:
        CopyValues(undo, redo, 0, 2);
        redo->m_real = undo.m_real;
        redo->m_frameColor = undo.m_frameColor;
        return true;
    case UndoMatMove:
        CopyValues(undo, redo, 0, 2);
        return StoreMaterial(*page.LayerAt(undo.m_value[0]), undo.m_value[1], undo.m_value[2], false, redo);
    }
    // Reached only by a kind without a case above; the caller sees the same false as for a failed
    // capture.
    return false;
}

} // namespace kiln
