// Restores of the vector object and material kinds of undo records: changed, added, deleted,
// reordered, moved and turned objects, and added, deleted, placed and reordered materials.
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo_apply_kinds.h"
#include "core/engine/manga_vector.h"
#include "core/image/blt_rect.h"
#include "core/image/image_malloc.h"

#include <memory>
#include <new>

namespace kiln {

namespace {

// Makes position p the only selected and the active entry of a list with selection flags.
template <class List> void SelectAlone(List& list, int p) {
    if (!list.valid(p)) return;
    list.set_active(p);
    list.clear_selection();
    list.set_selected(p, true);
    list.select_adjust();
}

// A copy of the stored object, made aside; null when memory runs out on the way.
std::unique_ptr<CMangaVector> CopyObject(CMangaEngine& page, const CMangaVector* source) {
    std::unique_ptr<CMangaVector> object(new (std::nothrow) CMangaVector());
    if (!object || !source) return nullptr;
    const CAllocationWatch watch;
    object->Copy(source, &page);
    return watch.Failed() ? nullptr : std::move(object);
}

bool InsertObject(CMangaEngine& page, CMangaLayer* layer, int at, const CMangaVector* source) {
    std::unique_ptr<CMangaVector> object = CopyObject(page, source);
    return object && layer->vectors.adopt_at(object.release(), at);
}

// After removing the object at i, its predecessor is selected.
void RemoveObject(CMangaLayer* layer, int i) {
    auto& list = layer->vectors;
    if (list.erase(i)) list.select_adjust();
    if (!list.empty() && i > 0) SelectAlone(list, i - 1);
}

void RefreshThumb(CMangaVector* object) {
    object->ResizeThumb();
    object->UpdateThumb();
}

// The placement a material record stores, over the defaults, by the material kind.
CMangaLayerOverlayProp Placement(const TUndoData& d) {
    CMangaLayerOverlayProp p;
    const auto& r = d.m_real;
    switch (d.m_value[2]) {
    case MaterialBitmap:
        p.x = r[0], p.y = r[1], p.mulx = r[2], p.muly = r[3], p.rot = r[4];
        break;
    case MaterialFrameRect:
        p.x0 = r[0], p.y0 = r[1], p.x1 = r[2], p.y1 = r[3];
        p.fw = int(r[4]);
        p.color = d.m_frameColor;
        break;
    default:
        p.polygon = d.m_polygon;
        p.fw = int(r[0]);
        p.color = d.m_frameColor;
        break;
    }
    return p;
}

// Puts a material back from its record: at index, or appended when index is -1. False, the list
// as it was, when its picture cannot be made.
bool AddMaterial(CMangaLayerOverlay& materials, int index, const TUndoData& d) {
    const CMangaLayerOverlayProp placement = Placement(d);
    const int count = materials.materials.count();
    if (d.m_value[2] != MaterialBitmap) {
        materials.AddFrame(index, placement, d.m_value[2] == MaterialFrameRect, true);
        return materials.materials.count() > count;
    }
    const CAllocationWatch watch;
    CImage32 picture;
    if (d.m_image32 && picture.Resize(d.m_image32->Width(), d.m_image32->Height())) {
        CBltInfo<TBpp32> copy;
        copy.op = BltCopy;
        BltRect(&copy, picture, 0, 0, *d.m_image32, 0, 0, picture.width, picture.height);
    }
    if (watch.Failed()) return false;
    CMangaLayerOverlayData* added = materials.AddImg(index, picture, placement, true);
    if (added && watch.Failed()) {
        materials.materials.erase(materials.materials.index_of(added));
        materials.materials.select_adjust();
        materials.Update();
        return false;
    }
    return added != nullptr;
}

void PlaceMaterial(CMangaLayerOverlayData* material, const TUndoData& d) {
    const auto& r = d.m_real;
    switch (d.m_value[2]) {
    case MaterialBitmap:
        material->SetImagePos(r[0], r[1], r[2], r[3], r[4]);
        break;
    case MaterialFrameRect:
        material->SetFrameRectPos(r[0], r[1], r[2], r[3], int(r[4]));
        material->color = d.m_frameColor;
        break;
    default:
        material->SetFramePolyPos(d.m_polygon, int(r[0]));
        material->color = d.m_frameColor;
        break;
    }
}

} // namespace

bool ApplyVectorStep(const TUndoData& d, const TUndoApply& apply) {
    CMangaEngine& page = apply.page;
    CMangaLayer* layer = page.LayerAt(d.m_value[0]);
    const int at = d.m_value[1];
    const int sign = apply.redo ? 1 : -1;
    switch (d.m_type) {
    case UndoVector: {
        std::unique_ptr<CMangaVector> object = CopyObject(page, d.m_vector.get());
        if (!object) return false;
        RefreshThumb(object.get());
        delete layer->vectors.replace(at, object.release());
        break;
    }
    case UndoVectorProp: {
        CMangaVector* object = layer->vectors[at];
        object->m_prop = d.m_vectorProp;
        RefreshThumb(object);
        break;
    }
    case UndoVectorAdd:
    case UndoVectorDelete:
        // Undoing an addition and redoing a deletion remove; the other two put the object back.
        if ((d.m_type == UndoVectorAdd) != apply.redo)
            RemoveObject(layer, at);
        else if (!InsertObject(page, layer, at, d.m_vector.get()))
            return false;
        layer->Edit();
        break;
    case UndoVectorInsert: {
        const int from = apply.redo ? d.m_value[2] : at, to = apply.redo ? at : d.m_value[2];
        layer->vectors.insert(to, from);
        SelectAlone(layer->vectors, to);
        layer->Edit();
        break;
    }
    case UndoVectorMoves:
    case UndoVectorRotates:
        for (int i : d.m_indices) {
            CMangaVector* object = layer->vectors[i];
            if (d.m_type == UndoVectorMoves)
                object->MoveOffset(sign * int(d.m_real[0]), sign * int(d.m_real[1]));
            else
                object->AddRoting(sign * d.m_real[0], d.m_real[1], d.m_real[2]);
            object->UpdateThumb();
        }
        layer->VectorSelect(d.m_indices);
        break;
    default:
        return true;
    }
    layer->OnUpdate();
    return true;
}

bool ApplyMaterialStep(const TUndoData& d, const TUndoApply& apply) {
    CMangaLayerOverlay& materials = apply.page.LayerAt(d.m_value[0])->materials;
    auto& list = materials.materials;
    const int index = d.m_value[1];
    switch (d.m_type) {
    case UndoMatAdd:
    case UndoMatDelete:
        if ((d.m_type == UndoMatAdd) != apply.redo) {
            if (list.erase(index)) list.select_adjust();
        } else if (d.m_type == UndoMatDelete) {
            if (!AddMaterial(materials, index, d)) return false;
        } else {
            // Redoing an addition appends, as the addition did.
            const int active = list.active();
            SelectAlone(list, index);
            if (!AddMaterial(materials, -1, d)) {
                list.set_active(active);
                return false;
            }
        }
        break;
    case UndoMatMove:
        SelectAlone(list, index);
        PlaceMaterial(list[index], d);
        break;
    case UndoMatInsert: {
        const int from = apply.redo ? index : d.m_value[2], to = apply.redo ? d.m_value[2] : index;
        list.insert(to, from);
        SelectAlone(list, to);
        break;
    }
    default:
        return true;
    }
    materials.Update();
    return true;
}

} // namespace kiln
