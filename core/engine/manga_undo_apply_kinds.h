#pragma once
// The restores of the undo and redo step, by groups of record kinds. Each puts the page back
// into the state the record describes, or leaves it as it was when memory runs out: whatever
// can fail is made aside first. The record's indices have been checked against the page
// (UndoStepFits) before any of them runs.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo_data.h"
#include "core/engine/undo_redo_view.h"

namespace kiln {

struct TUndoApply {
    CMangaEngine& page;
    CUndoRedoView* view;
    // Restoring from a redo record: the kinds whose undo and redo differ look at it.
    bool redo;

    // SetActive with the current active layer, -1 without layers.
    void Reactivate() const;
    void LayerEdit(CMangaLayer* layer, const NRECT& r) const {
        if (view) view->LayerEdit(layer, r.x, r.y, r.width, r.height);
    }
};

// Each answers false, the page as it was, when the step cannot be restored (memory ran out).
// Kinds 7 to 23: layers, their order, properties and positions.
bool ApplyLayerStep(const TUndoData& data, const TUndoApply& apply);
// Kinds 24 to 30: vector objects.
bool ApplyVectorStep(const TUndoData& data, const TUndoApply& apply);
// Kinds 32 to 35: materials.
bool ApplyMaterialStep(const TUndoData& data, const TUndoApply& apply);

} // namespace kiln
