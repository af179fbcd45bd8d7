#pragma once
// The objects of one 3D scene: at most 1024 owned objects with a selected flag each and an
// active entry that is always selected, the per-kind counters the editor numbers new objects
// with, the default camera and the stage.
#include "core/engine/class_array.h"
#include "core/scene3d/object3d.h"

namespace kiln {

class CObjects3DList : public class_array_sel<CObject3D> {
public:
    CObjects3DList() = default;
    CObjects3DList(const CObjects3DList&) = delete;
    CObjects3DList& operator=(const CObjects3DList&) = delete;

    void ClearPrimitiveCount();
    // Deletes every object and flag and clears the counters.
    void Clear();
    // Clears, then copies the counters and every object of src with its active entry. A null
    // src leaves the list empty; a copy from itself changes nothing. False, with an empty list,
    // when memory runs out.
    bool Copy(const CObjects3DList* src);
    // A new object at the end, made the active and only selected entry; null when full.
    CObject3D* Add(int* index = nullptr) { return add(index); }
    // A copy of the active object inserted right after it and made active; without a valid
    // active entry a new default object. Null when full or out of memory.
    CObject3D* Duplicate(int* index = nullptr);
    // Deletes the active object; when it was the default camera, the first remaining camera
    // takes over that role.
    bool DeleteActive();
    // The first default camera, -1 when none.
    int DefaultCameraIndex() const;
    // Marks camera i as the default and every other camera as not.
    void SetDefaultCamera(int i);
    int ObjectNum(TPrimitive3D kind) const;
    // Never leaves a camera active: the first object takes its place.
    void AfterEdit();
    // The first stage plane, -1 when none.
    int StageIndex() const;
    // Makes i the active and only selected entry.
    void SelectOnly(int i);

    // How many objects of each kind (camera, box, plane, roof, stairway, 6, mesh) the editor
    // has created in this scene, counted by kind - 1.
    int primitiveCount[7] = {0, 0, 0, 0, 0, 0, 0};
};

} // namespace kiln
