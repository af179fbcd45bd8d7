// Push operations of the material kinds.
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_material.h"

namespace kiln {

bool CMangaUndo::PushUndoMatAdd(const CMangaLayer* layer, int layerIndex, const CImageTile32* image,
                                std::string label) {
    return Push(UndoMatAdd, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = layerIndex;
        // The new material is taken to be the active one, so it must be active when this is
        // called. Without one the index is -1, which UndoStepFits refuses for undo.
        d.m_value[1] = layer ? ActiveMaterial(*layer) : -1;
        if (image) {
            d.m_image32.reset(new (std::nothrow) CImageTile32());
            if (!d.m_image32 || !d.m_image32->Copy(*image)) return false;
        }
        // A negative index ends the test before a null layer could be read. The picture flag is
        // false, so StoreMaterial leaves the image copied above alone.
        return d.m_value[1] < 0 || StoreMaterial(*layer, d.m_value[1], -1, false, &d);
    });
}

// The material kinds that read the active material; a layer without one has nothing to record.
template <bool kPicture>
bool CMangaUndo::PushActiveMaterial(TUndoType type, const CMangaLayer* layer, int layerIndex,
                                    std::string&& label) {
    const int active = layer ? ActiveMaterial(*layer) : -1;
    // True here means there was nothing to do and no step is pushed; the caller cannot tell it
    // from a recorded step.
    if (active < 0) return true;
    return Push(type, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = layerIndex;
        d.m_value[1] = active;
        return StoreMaterial(*layer, active, -1, kPicture, &d);
    });
}

bool CMangaUndo::PushUndoMatDelete(const CMangaLayer* layer, int layerIndex, std::string label) {
    return PushActiveMaterial<true>(UndoMatDelete, layer, layerIndex, std::move(label));
}

bool CMangaUndo::PushUndoMatMove(const CMangaLayer* layer, int layerIndex, std::string label) {
    return PushActiveMaterial<false>(UndoMatMove, layer, layerIndex, std::move(label));
}

// The layer argument goes unused: the two positions are enough, and both must hold a material for
// the step to fit.
bool CMangaUndo::PushUndoMatInsert(const CMangaLayer*, int layerIndex, int oldIndex, int newIndex,
                                   std::string label) {
    return Push(UndoMatInsert, std::move(label), [&](TUndoData& d) {
        d.m_value[0] = layerIndex;
        d.m_value[1] = oldIndex;
        d.m_value[2] = newIndex;
        return true;
    });
}

} // namespace kiln
