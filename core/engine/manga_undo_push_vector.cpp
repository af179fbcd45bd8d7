// Push operations of the vector object kinds.
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_capture.h"
#include "core/engine/manga_vector.h"

namespace kiln {

namespace {

// CaptureRedo finds the object with VectorAt(m_value[0], m_value[1]), so the layer must stay in
// slot 0 and the object in slot 1.
void StoreIndices(TUndoData& d, int layerIndex, int objectIndex) {
    d.m_value[0] = layerIndex;
    d.m_value[1] = objectIndex;
}

// A null object answers false just as a failed copy does; the && tests it before the dereference.
bool CopyInto(TUndoData& d, const CMangaVector* object) {
    return object && (d.m_vector = CopyVector(*object)) != nullptr;
}

} // namespace

bool CMangaUndo::PushUndoVector(const CMangaVector* object, int layerIndex, int objectIndex,
                                std::string label) {
    return Push(UndoVector, std::move(label), [&](TUndoData& d) {
        StoreIndices(d, layerIndex, objectIndex);
        return CopyInto(d, object);
    });
}

// Stores no object: the added one is still on the page when the step is undone, and CaptureRedo
// copies it from there.
bool CMangaUndo::PushUndoVectorAdd(int layerIndex, int objectIndex, std::string label) {
    return Push(UndoVectorAdd, std::move(label), [&](TUndoData& d) {
        StoreIndices(d, layerIndex, objectIndex);
        return true;
    });
}

bool CMangaUndo::PushUndoVectorDelete(const CMangaVector* object, int layerIndex, int objectIndex,
                                      std::string label) {
    return Push(UndoVectorDelete, std::move(label), [&](TUndoData& d) {
        StoreIndices(d, layerIndex, objectIndex);
        // The copy is taken here because a deleted object can no longer be read from the page.
        return CopyInto(d, object);
    });
}

bool CMangaUndo::PushUndoVectorProp(const TMangaVectorProp& prop, int layerIndex, int objectIndex,
                                    std::string label) {
    return Push(UndoVectorProp, std::move(label), [&](TUndoData& d) {
        StoreIndices(d, layerIndex, objectIndex);
        // Holds properties only, so a change to the box, vertices or stroke points is not covered
        // by this kind of step.
        d.m_vectorProp = prop;
        return true;
    });
}

bool CMangaUndo::PushUndoVectorInsert(int layerIndex, int newIndex, int oldIndex, std::string label) {
    return Push(UndoVectorInsert, std::move(label), [&](TUndoData& d) {
        // With layerIndex 1, newIndex 2 and oldIndex 5 the slots become {1, 2, 5}, which
        // CaptureRedo copies unchanged.
        d.m_value[0] = layerIndex;
        d.m_value[1] = newIndex;
        d.m_value[2] = oldIndex;
        return true;
    });
}

bool CMangaUndo::PushUndoVectorMoves(const CMangaLayer* layer, int layerIndex, double dx, double dy,
                                     std::string label) {
    return Push(UndoVectorMoves, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = layerIndex;
        d.m_real[0] = dx;
        d.m_real[1] = dy;
        // Fixes the list of objects now, so later selection changes do not alter what the step
        // covers. A null layer adds no list, and the lambda still answers true.
        if (layer) d.m_indices = VisibleSelectedObjects(*layer);
        return true;
    });
}

bool CMangaUndo::PushUndoVectorRotates(const CMangaLayer* layer, int layerIndex, double angle, double centerX,
                                       double centerY, std::string label) {
    return Push(UndoVectorRotates, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = layerIndex;
        // Angle and centre fill the three reals that CaptureRedo carries over.
        d.m_real[0] = angle;
        d.m_real[1] = centerX;
        d.m_real[2] = centerY;
        if (layer) d.m_indices = VisibleSelectedObjects(*layer);
        return true;
    });
}

} // namespace kiln
