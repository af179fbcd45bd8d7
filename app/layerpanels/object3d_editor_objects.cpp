// The 3D editor's Object menu: its enabling, the solids and models it adds and what it does to
// the active object.
#include "app/i18n/message_tables.h"
#include "app/layerpanels/object3d_editor.h"
#include "core/base/number_text.h"
#include "core/base/system_dialogs.h"
#include "core/scene3d/model_import.h"
#include "core/scene3d/scene_primitives.h"

namespace kiln {

TObject3DMenus CObject3DEditor::MenuState() const {
    TObject3DMenus m;
    // These depend on the list alone, so they are set before the return for a list without an
    // active object.
    m.add = m.cameraAdd = !list.full();
    m.cameraDefault = list.DefaultCameraIndex() != -1;
    const CObject3D* object = Active();
    if (!object) return m;
    const TPrimitive3D kind = object->kind;
    m.convert = m.remove = object->CanDelete();
    m.ground = m.billboard = object->CanMove();
    m.billboardChecked = m.billboard && object->billboard;
    m.duplicate = object->CanMove() && !list.full();
    // The stage's Convert/Transform submenu is off, so none of its items can run.
    m.convertBox = m.convert && (kind == PrimitivePlaneXZ || kind == PrimitiveRoof);
    // The three convertible solids each offer the two shapes they are not: a box can become a
    // plane or a roof. A stairway, a camera or a model offers none.
    m.convertPlane = m.convert && (kind == PrimitiveBox || kind == PrimitiveRoof);
    m.convertRoof = m.convert && (kind == PrimitiveBox || kind == PrimitivePlaneXZ);
    m.mesh = m.convert && kind == PrimitiveObj;
    return m;
}

// Common end of the four solid commands. A null object means nothing was added and returns before
// the counter moves, so no number is skipped. The counters are indexed by kind less one, and the
// first box gets the box text followed by 1.
void CObject3DEditor::AfterAdd(CObject3D* object, int kindIndex, int nameId) {
    if (!object) return;
    object->name = Object3DStr(nameId) + IntToStringN(++list.primitiveCount[kindIndex]);
    UpdateControl();
    m_host.Layout();
}

void CObject3DEditor::AddBox() {
    AfterAdd(SceneAddBox(list, newColor), PrimitiveBox - 1, 13);
}

void CObject3DEditor::AddPlane() {
    AfterAdd(SceneAddPlane(list, newColor), PrimitivePlaneXZ - 1, 14);
}

void CObject3DEditor::AddRoof() {
    AfterAdd(SceneAddRoof(list, newColor), PrimitiveRoof - 1, 16);
}

void CObject3DEditor::AddStairway() {
    AfterAdd(SceneAddStairway(list, newColor), PrimitiveStairway - 1, 17);
}

bool CObject3DEditor::AddFromFile(const std::filesystem::path& path) {
    const bool added = AddModelFromFile(list, path, newColor) != nullptr;
    if (!added) ShowDialog(Object3DStr(3), DT_Warning, DB_OK);
    // Runs after a failure too, so page and layout are refreshed either way.
    UpdateControl();
    m_host.Layout();
    return added;
}

// Gives the page handlers their object. A mismatched kind yields null, so the fields of one page
// are not written into an object of another kind.
CObject3D* CObject3DEditor::ActiveOf(TPrimitive3D kind) const {
    CObject3D* object = Active();
    return object && object->kind == kind ? object : nullptr;
}

void CObject3DEditor::Ground() {
    CObject3D* object = Active();
    // Repeats the menu's own test, so a call that did not come through the menu leaves a fixed
    // object in place.
    if (!object || !object->CanMove()) return;
    object->SetBottom(0);
    m_host.Redraw();
}

void CObject3DEditor::ToggleBillboard() {
    CObject3D* object = Active();
    if (!object || !object->CanMove()) return;
    object->billboard = !object->billboard;
    UpdateControl();
    m_host.Redraw();
}

void CObject3DEditor::Duplicate() {
    const CObject3D* object = Active();
    // The tests run left to right: list.Duplicate is reached only for an object that can move, and
    // when it reports false nothing is refreshed.
    if (!object || !object->CanMove() || !list.Duplicate()) return;
    UpdateControl();
    m_host.Redraw();
}

void CObject3DEditor::AfterConvert() {
    UpdateControl();
    m_host.Redraw();
}

// The sizes carry over, and a plane, having no height, gets 1: 364 by 273 becomes a box of 364 x 1
// x 273. A kind with no branch keeps its shape, but the page and the view are refreshed all the
// same.
void CObject3DEditor::ConvertBox() {
    CObject3D* o = Active();
    if (!o || !o->CanDelete()) return;
    if (o->kind == PrimitivePlaneXZ)
        o->SetBox(o->planeX, 1, o->planeZ);
    else if (o->kind == PrimitiveRoof)
        o->SetBox(o->roofX, o->roofY, o->roofZ);
    AfterConvert();
}

// The height is not carried over. A box of 100 x 50 x 80 becomes a plane of 100 by 80, and
// ConvertBox then makes it 100 x 1 x 80.
void CObject3DEditor::ConvertPlane() {
    CObject3D* o = Active();
    if (!o || !o->CanDelete()) return;
    if (o->kind == PrimitiveBox)
        o->SetPlaneXZ(o->boxX, o->boxZ, 1, 1);
    else if (o->kind == PrimitiveRoof)
        o->SetPlaneXZ(o->roofX, o->roofZ, 1, 1);
    AfterConvert();
}

// A plane gets the height 10, a box keeps its own; either way the roof centre starts in the
// middle, at 0.5.
void CObject3DEditor::ConvertRoof() {
    CObject3D* o = Active();
    if (!o || !o->CanDelete()) return;
    if (o->kind == PrimitiveBox)
        o->SetRoof(o->boxX, o->boxY, o->boxZ, 0.5);
    else if (o->kind == PrimitivePlaneXZ)
        o->SetRoof(o->planeX, 10, o->planeZ, 0.5);
    AfterConvert();
}

void CObject3DEditor::InvertNormal() {
    if (CObject3D* mesh = ActiveOf(PrimitiveObj)) mesh->mesh.Inverse();
    m_host.Redraw();
}

void CObject3DEditor::InvertAxis(int axis) {
    if (CObject3D* mesh = ActiveOf(PrimitiveObj)) {
        mesh->vertices.Mirror(axis == 0, axis == 1, axis == 2);
        // Mirroring along one axis reverses the winding of the faces, so the mesh is inverted to
        // make them face as before.
        mesh->mesh.Inverse();
    }
    m_host.Redraw();
}

void CObject3DEditor::Rotate90(int axis) {
    CObject3D* o = ActiveOf(PrimitiveObj);
    if (o) {
        o->vertices.Rotate90(axis == 0, axis == 1, axis == 2);
        // The turn swaps two extents; the recorded bounds and sizes follow, so the size fields and
        // the proportions they keep describe the model as it now stands.
        o->vertices.GetBound(o->objMinX, o->objMaxX, o->objMinY, o->objMaxY, o->objMinZ, o->objMaxZ);
        // A turn about x swaps y and z: sizes of 10 x 20 x 30 become 10 x 30 x 20.
        if (axis == 0) std::swap(o->objSizeY, o->objSizeZ);
        if (axis == 1) std::swap(o->objSizeX, o->objSizeZ);
        if (axis == 2) std::swap(o->objSizeX, o->objSizeY);
        o->SetObj(o->objSizeX, o->objSizeY, o->objSizeZ);
        UpdateControl();
    }
    m_host.Redraw();
}

void CObject3DEditor::Delete() {
    const CObject3D* object = Active();
    if (!object || !object->CanDelete() || !list.DeleteActive()) return;
    // If the delete leaves a camera active, the view moves to it. This comes before UpdateControl,
    // which compares the scene with that camera to enable the update button.
    if (const CObject3D* now = Active(); now && now->kind == PrimitiveCamera) scene.Set(now->camera);
    UpdateControl();
    m_host.Layout();
}

} // namespace kiln
