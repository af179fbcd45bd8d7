/*
 * Keeps the scene's rules on top of the generic array of owned objects: the counters, the default
 * camera and the single selection. Lookups scan the list from the front, so the first match wins.
 * Copying and duplicating go through CObject3D::Copy, and a failure there is undone before it is
 * reported.
 */
#include "core/scene3d/objects3d_list.h"

#include <algorithm>
#include <new>

namespace kiln {

void CObjects3DList::ClearPrimitiveCount() {
    std::fill(std::begin(primitiveCount), std::end(primitiveCount), 0);
}

void CObjects3DList::Clear() {
    clear();
    ClearPrimitiveCount();
}

bool CObjects3DList::Copy(const CObjects3DList* src) {
    if (src == this) return true;
    Clear();
    if (!src) return true;
    std::copy(std::begin(src->primitiveCount), std::end(src->primitiveCount), primitiveCount);
    for (int i = 0; i < src->count(); ++i) {
        CObject3D* object = add();
        if (!object || !object->Copy(src->get(i))) {
            Clear();
            return false;
        }
    }
    // Each add made its new object active, so the source's entry is restored after the loop. Other
    // selected flags of the source are not carried over.
    if (!empty() && valid(src->active())) SelectOnly(src->active());
    return true;
}

CObject3D* CObjects3DList::Duplicate(int* index) {
    const int source = active();
    // With entry 2 active, the copy goes in at 3.
    const int target = empty() ? 0 : source + 1;
    if (!valid(source)) return add(target);
    if (full()) return nullptr;
    // The copy is made whole before it joins the list, so a failure leaves the list as it was.
    CObject3D* copy = new (std::nothrow) CObject3D();
    if (!copy || !copy->Copy(get(source))) {
        delete copy;
        return nullptr;
    }
    copy = adopt_at(copy, target);
    if (copy && index) *index = target;
    return copy;
}

bool CObjects3DList::DeleteActive() {
    const int deleted = active();
    // Looked up before the erase, because the flag is gone with the object afterwards and later
    // indexes shift down.
    const int defaultCamera = DefaultCameraIndex();
    if (!erase(deleted)) return false;
    select_adjust();
    if (deleted == defaultCamera) {
        for (int i = 0; i < count(); ++i) {
            if (get(i)->kind == PrimitiveCamera) {
                SetDefaultCamera(i);
                break;
            }
        }
    }
    return true;
}

int CObjects3DList::DefaultCameraIndex() const {
    for (int i = 0; i < count(); ++i) {
        if (get(i)->kind == PrimitiveCamera && get(i)->defaultCamera) return i;
    }
    return -1;
}

void CObjects3DList::SetDefaultCamera(int i) {
    for (int j = 0; j < count(); ++j) {
        // Objects of other kinds are left alone; when i is not a camera, no camera stays the
        // default.
        if (get(j)->kind == PrimitiveCamera) get(j)->defaultCamera = j == i;
    }
}

int CObjects3DList::ObjectNum(TPrimitive3D kind) const {
    int n = 0;
    for (int i = 0; i < count(); ++i) n += get(i)->kind == kind ? 1 : 0;
    return n;
}

void CObjects3DList::AfterEdit() {
    const CObject3D* object = active_item();
    if (object && object->kind == PrimitiveCamera) SelectOnly(0);
}

int CObjects3DList::StageIndex() const {
    for (int i = 0; i < count(); ++i) {
        if (get(i)->IsStage()) return i;
    }
    return -1;
}

void CObjects3DList::SelectOnly(int i) {
    set_active(i);
    clear_selection();
    // Has to follow clear_selection, which would otherwise drop this flag again.
    set_selected(i, true);
    select_adjust();
}

} // namespace kiln
