// The 3D editor's property pages: one page per object kind, filled from the active object and
// read back into it as the user types, clicks the spinners or moves the bars.
#include "app/layerpanels/object3d_editor.h"
#include "core/base/number_text.h"
#include "core/base/numeric.h"
#include "core/base/text_convert.h"
#include "core/control/wait_cursor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiln {

namespace {

// Indexed by TObject3DEdit, so the entries must stay in the enum's order; a name out of place
// would belong to another edit.
constexpr const char* kEditNames[kObject3DEditCount] = {"EditBoxX",
                                                        "EditBoxY",
                                                        "EditBoxZ",
                                                        "EditBoxDivLong",
                                                        "EditBoxDivShort",
                                                        "EditPlaneX",
                                                        "EditPlaneZ",
                                                        "EditPlaneDivLong",
                                                        "EditPlaneDivShort",
                                                        "EditRoofX",
                                                        "EditRoofY",
                                                        "EditRoofZ",
                                                        "EditRoofDivLong",
                                                        "EditRoofDivShort",
                                                        "EditStairwayX",
                                                        "EditStairwayY",
                                                        "EditStairwayZ",
                                                        "EditStairwayDivLong",
                                                        "EditStairwayDivShort",
                                                        "EditStairwayStep",
                                                        "EditObjX",
                                                        "EditObjY",
                                                        "EditObjZ"};

// Counts a face is divided into, whether typed or stepped.
constexpr int kMinCount = 1, kMaxCount = 1024;

// The decimal-point keys: the text is not a finished number yet.
bool DecimalPointKey(unsigned short key) {
    return key == 110 || key == 190;
}

// Everything not listed counts as a length, so a new count edit has to be added to the cases.
bool IsSizeEdit(int edit) {
    switch (edit) {
    case EditBoxDivLong:
    case EditBoxDivShort:
    case EditPlaneDivLong:
    case EditPlaneDivShort:
    case EditRoofDivLong:
    case EditRoofDivShort:
    case EditStairwayDivLong:
    case EditStairwayDivShort:
    case EditStairwayStep:
        return false;
    default:
        return true;
    }
}

// Side lengths in centimetres and the divisions along them. The entries give square cells: 364 by
// 273 in 4 by 3 is 91 cm each way, 1600 in 16 is 100 cm.
struct TPlaneTemplate {
    double x, z;
    int divLong, divShort;
};
// Rooms of 4.5, 6 and 8 tatami mats, then two square grounds.
constexpr TPlaneTemplate kPlaneTemplates[] = {
    {273, 273, 3, 3}, {364, 273, 4, 3}, {364, 364, 4, 4}, {400, 400, 4, 4}, {1600, 1600, 16, 16}};

// Widens char by char, which is right for ASCII only; here it gets formatted numbers.
std::wstring Wide(const std::string& s) {
    return std::wstring(s.begin(), s.end());
}

} // namespace

const char* Object3DEditName(int edit) {
    return edit >= 0 && edit < kObject3DEditCount ? kEditNames[edit] : "";
}

// Reads the text stored in the page state, not the control, so a typed text must be stored there
// first, as EditKeyUp does.
bool CObject3DEditor::ReadReal(int edit, double& value) const {
    return ParseDouble(unicode_to_utf8(m_pages.edits[edit]), value);
}

// A typed 0 reads as 1 and 5000 as 1024; only a text that is no whole number gives false.
bool CObject3DEditor::ReadCount(int edit, int& value) const {
    if (!ParseInt(unicode_to_utf8(m_pages.edits[edit]), value)) return false;
    // The renderer divides faces by these counts; keep typed ones where the spinners keep theirs.
    value = std::clamp(value, kMinCount, kMaxCount);
    return true;
}

// Each count passes through a local, so a text that does not read leaves that count of the object
// as it was.
bool CObject3DEditor::ReadDivisions(int longEdit, int shortEdit, CObject3D& o) const {
    int count = 0;
    if (!ReadCount(longEdit, count)) return false;
    o.divLong = count;
    if (!ReadCount(shortEdit, count)) return false;
    o.divShort = count;
    return true;
}

void CObject3DEditor::ShowCount(int edit, int value) {
    m_pages.edits[edit] = IntToStringN(value);
}

void CObject3DEditor::ShowSize(int edit, double value, int digits) {
    m_pages.edits[edit] = Wide(DoubleToString(value, digits));
}

// Fills the page from the active object by its kind, then has the host show it. Without an active
// object the page stays as it was and the host is not told. The Effect methods end here too, so
// typed values come back in their stored form.
void CObject3DEditor::UpdateControl() {
    CObject3D* o = Active();
    if (!o) return;
    const CWaitCursor wait;
    TObject3DPages& p = m_pages;
    switch (o->kind) {
    case PrimitiveCamera: {
        p.page = Page3DCamera;
        const bool wasDefault = p.defaultCamera;
        p.defaultCamera = o->defaultCamera;
        // The default camera's own box is disabled, so the default is changed by ticking another
        // camera, not by clearing this one.
        p.defaultCameraEnabled = !o->defaultCamera && list.ObjectNum(PrimitiveCamera) > 1;
        // Has to follow the defaultCamera line: a bar that moves runs EffectCamera, which copies
        // the page's flag into the object, and the previous camera's flag would land in this one.
        SetCameraBars(*o);
        // The check box's click handler runs when the program changes it too.
        if (wasDefault != p.defaultCamera) {
            EffectCamera();
            p.defaultCameraEnabled = !o->defaultCamera && list.ObjectNum(PrimitiveCamera) > 1;
        }
        // Compared last, since EffectCamera may have changed the scene's angle and roll just
        // above.
        p.cameraUpdateEnabled = !scene.IsSame(o->camera);
        break;
    }
    case PrimitiveBox:
        p.page = Page3DBox;
        ShowSize(EditBoxX, o->boxX, 2);
        ShowSize(EditBoxY, o->boxY, 2);
        ShowSize(EditBoxZ, o->boxZ, 2);
        // Only three equal sides switch the long count off and set it to 1: a box of 100 x 100 x
        // 50 keeps its count, one of 100 x 100 x 100 does not.
        p.boxLong = !(o->boxX == o->boxY && o->boxY == o->boxZ);
        if (!p.boxLong) o->divLong = 1;
        ShowCount(EditBoxDivLong, o->divLong);
        ShowCount(EditBoxDivShort, o->divShort);
        break;
    case PrimitivePlaneXZ:
        p.page = Page3DPlane;
        // Each refill clears the template choice, also the one that follows PlaneTemplateSelect.
        p.planeTemplate = -1;
        ShowSize(EditPlaneX, o->planeX, 2);
        ShowSize(EditPlaneZ, o->planeZ, 2);
        p.planeLong = o->planeX != o->planeZ;
        if (!p.planeLong) o->divLong = 1;
        ShowCount(EditPlaneDivLong, o->divLong);
        ShowCount(EditPlaneDivShort, o->divShort);
        // The length of one cell: 364 in 4 gives 91 cm. For a square plane the long value is blank
        // and only the short one is shown.
        p.planeLongValue = p.planeLong ? Wide(DoubleToString(o->planeX / o->divLong, 2)) + L" cm" : L"";
        p.planeShortValue = Wide(DoubleToString(o->planeZ / o->divShort, 2)) + L" cm";
        break;
    case PrimitiveRoof:
        p.page = Page3DRoof;
        ShowSize(EditRoofX, o->roofX, 2);
        ShowSize(EditRoofY, o->roofY, 2);
        ShowSize(EditRoofZ, o->roofZ, 2);
        p.roofLong = !(o->roofX == o->roofY && o->roofY == o->roofZ);
        if (!p.roofLong) o->divLong = 1;
        ShowCount(EditRoofDivLong, o->divLong);
        ShowCount(EditRoofDivShort, o->divShort);
        // Last, once every edit shows this roof: a moved bar applies the whole page.
        SetRoofCenterBar(TruncToInt(o->roofCenter * 100));
        break;
    case PrimitiveStairway:
        p.page = Page3DStairway;
        ShowSize(EditStairwayX, o->stairwayX, 2);
        ShowSize(EditStairwayY, o->stairwayY, 2);
        ShowSize(EditStairwayZ, o->stairwayZ, 2);
        p.stairwayLong = !(o->stairwayX == o->stairwayY && o->stairwayY == o->stairwayZ);
        if (!p.stairwayLong) o->divLong = 1;
        ShowCount(EditStairwayDivLong, o->divLong);
        ShowCount(EditStairwayDivShort, o->divShort);
        ShowCount(EditStairwayStep, o->stairwaySteps);
        break;
    case PrimitiveObj:
        p.page = Page3DObj;
        ShowSize(EditObjX, o->objSizeX, 1);
        ShowSize(EditObjY, o->objSizeY, 1);
        ShowSize(EditObjZ, o->objSizeZ, 1);
        break;
    default:
        return;
    }
    m_host.PagesChanged();
}

// The bars hold whole degrees. The roll is kept in radians, so 0.5236 gives 30; it is rounded
// because a whole degree turned into radians and back can land just below itself, and truncating
// would then lose a degree. A handler runs only when its bar's position changes.
void CObject3DEditor::SetCameraBars(const CObject3D& camera) {
    const int angle = TruncToInt(camera.camera.angle);
    const int rot = RoundToInt(camera.camera.roll * 180.0 / std::numbers::pi);
    if (angle != m_pages.cameraAngle) CameraAngleChange(angle);
    if (rot != m_pages.cameraRot) CameraRotChange(rot);
}

void CObject3DEditor::SetRoofCenterBar(int position) {
    if (position != m_pages.roofCenter) RoofCenterChange(position);
}

// Sizes are taken one at a time: the first text that does not read ends the method, with the sizes
// before it already in the object. The page is not refilled then, so the unfinished text stays in
// its edit for the user to complete.
void CObject3DEditor::EffectBox() {
    CObject3D* o = ActiveOf(PrimitiveBox);
    double x, y, z;
    if (!o || !ReadReal(EditBoxX, x)) return;
    o->boxX = x;
    if (!ReadReal(EditBoxY, y)) return;
    o->boxY = y;
    if (!ReadReal(EditBoxZ, z)) return;
    o->boxZ = z;
    o->Refresh();
    if (!ReadDivisions(EditBoxDivLong, EditBoxDivShort, *o)) return;
    UpdateControl();
    m_host.Redraw();
}

void CObject3DEditor::EffectPlane() {
    CObject3D* o = ActiveOf(PrimitivePlaneXZ);
    double x, z;
    if (!o || !ReadReal(EditPlaneX, x)) return;
    o->planeX = x;
    if (!ReadReal(EditPlaneZ, z)) return;
    o->planeZ = z;
    // Refreshed before the counts are read, so an unreadable count does not hold the new sides
    // back.
    o->Refresh();
    if (!ReadDivisions(EditPlaneDivLong, EditPlaneDivShort, *o)) return;
    UpdateControl();
    m_host.Redraw();
}

void CObject3DEditor::EffectRoof(bool refresh) {
    CObject3D* o = ActiveOf(PrimitiveRoof);
    double x, y, z;
    if (!o || !ReadReal(EditRoofX, x)) return;
    o->roofX = x;
    if (!ReadReal(EditRoofY, y)) return;
    o->roofY = y;
    if (!ReadReal(EditRoofZ, z)) return;
    o->roofZ = z;
    // The bar counts in hundredths: position 50 is a centre of 0.5.
    o->roofCenter = m_pages.roofCenter / 100.0;
    o->Refresh();
    if (!ReadDivisions(EditRoofDivLong, EditRoofDivShort, *o)) return;
    m_pages.roofCenterValue = Wide(DoubleToString(o->roofCenter, 2));
    // The bar's handler passes false. UpdateControl can move the bar itself, so refilling from
    // there would enter UpdateControl a second time while it is still running.
    if (refresh)
        UpdateControl();
    else
        m_host.PagesChanged();
    m_host.Redraw();
}

void CObject3DEditor::EffectStairway() {
    CObject3D* o = ActiveOf(PrimitiveStairway);
    double x, y, z;
    int steps;
    if (!o || !ReadReal(EditStairwayX, x)) return;
    o->stairwayX = x;
    if (!ReadReal(EditStairwayY, y)) return;
    o->stairwayY = y;
    if (!ReadReal(EditStairwayZ, z)) return;
    o->stairwayZ = z;
    // The step count is held to 1 to 1024 like the divisions, and is set before Refresh, which
    // then sees the sizes and steps together.
    if (!ReadCount(EditStairwayStep, steps)) return;
    o->stairwaySteps = steps;
    o->Refresh();
    if (!ReadDivisions(EditStairwayDivLong, EditStairwayDivShort, *o)) return;
    UpdateControl();
    m_host.Redraw();
}

// Unlike the solids, a model takes its sizes together: one text that does not read leaves all
// three as they were.
void CObject3DEditor::EffectObj() {
    CObject3D* o = ActiveOf(PrimitiveObj);
    double x, y, z;
    if (!o || !ReadReal(EditObjX, x) || !ReadReal(EditObjY, y) || !ReadReal(EditObjZ, z)) return;
    o->SetObj(x, y, z);
    UpdateControl();
    m_host.Redraw();
}

// The bars drive the view's camera, not the stored one: angle and roll go into the scene, and the
// object's camera keeps its values until CameraUpdateClick. The default flag alone goes to the
// object at once.
void CObject3DEditor::EffectCamera() {
    CObject3D* o = ActiveOf(PrimitiveCamera);
    if (!o) return;
    scene.angle = m_pages.cameraAngle;
    // The bar is in degrees and the scene in radians: 90 becomes about 1.571.
    scene.roll = m_pages.cameraRot * std::numbers::pi / 180.0;
    m_pages.cameraAngleValue = IntToStringN(m_pages.cameraAngle) + L" deg";
    m_pages.cameraRotValue = IntToStringN(m_pages.cameraRot) + L" deg";
    o->defaultCamera = m_pages.defaultCamera;
    if (m_pages.defaultCamera) list.SetDefaultCamera(list.active());
    m_host.PagesChanged();
    m_host.Redraw();
}

// Keeps the proportions by the model's recorded bounds, not by the current sizes, so repeated
// edits do not drift. With extents of 2, 4 and 1 and 10 typed for x, y becomes 10 * 4 / 2 = 20 and
// z becomes 10 * 1 / 2 = 5.
void CObject3DEditor::ObjSizeKeyUp(int axis) {
    CObject3D* o = Active();
    if (!o) return;
    if (o->kind == PrimitiveObj && m_pages.objAspect) {
        const double extent[3] = {o->objMaxX - o->objMinX, o->objMaxY - o->objMinY, o->objMaxZ - o->objMinZ};
        double size[3] = {o->objSizeX, o->objSizeY, o->objSizeZ};
        double typed;
        // A text that does not read leaves the object's present size as the base. EffectObj then
        // stops at that text, so it stays in the edit.
        if (ReadReal(EditObjX + axis, typed)) size[axis] = typed;
        // A model flat along the edited axis has no proportion to keep from it.
        if (extent[axis] != 0.0) {
            for (int i = 0; i < 3; ++i) {
                if (i != axis) size[i] = size[axis] * extent[i] / extent[axis];
            }
        }
        o->SetObj(size[0], size[1], size[2]);
        for (int i = 0; i < 3; ++i) {
            if (i != axis) ShowSize(EditObjX + i, size[i], 1);
        }
        m_host.PagesChanged();
    }
    // Reads the three texts back, so the two derived sizes end up as shown, to one decimal: 3.333
    // is stored as 3.3.
    EffectObj();
}

void CObject3DEditor::EditKeyUp(int edit, const std::wstring& text, unsigned short key) {
    if (edit < 0 || edit >= kObject3DEditCount) return;
    m_pages.edits[edit] = text;
    // On the way to 2.5 the text is "2." for a moment; applying it then would refill the edit and
    // could take the point away.
    if (IsSizeEdit(edit) && DecimalPointKey(key)) return;
    // The chain relies on the enum's order: the edits of a page stand together, and each test
    // names the last edit of its page.
    if (edit <= EditBoxDivShort)
        EffectBox();
    else if (edit <= EditPlaneDivShort)
        EffectPlane();
    else if (edit <= EditRoofDivShort)
        EffectRoof(true);
    else if (edit <= EditStairwayStep)
        EffectStairway();
    else
        ObjSizeKeyUp(edit - EditObjX);
}

void CObject3DEditor::UpDownClick(int edit, int step) {
    if (edit < 0 || edit >= kObject3DEditCount) return;
    int value;
    if (ParseInt(unicode_to_utf8(m_pages.edits[edit]), value)) {
        // The ends hold: a step up from 1024 stays at 1024 and a step down from 1 stays at 1.
        ShowCount(edit, std::clamp(value + step, kMinCount, kMaxCount));
        m_host.PagesChanged();
    }
    if (edit <= EditBoxDivShort)
        EffectBox();
    else if (edit <= EditPlaneDivShort)
        EffectPlane();
    else if (edit <= EditRoofDivShort)
        EffectRoof(true);
    else
        EffectStairway();
}

void CObject3DEditor::PlaneTemplateSelect(int item) {
    CObject3D* o = Active();
    if (!o || item < 0 || item >= int(std::size(kPlaneTemplates))) return;
    const TPlaneTemplate& t = kPlaneTemplates[item];
    o->SetPlaneXZ(t.x, t.z, 1, 1);
    // Set before UpdateControl, which works out the cell lengths from them. For a square template
    // it also puts the long count back to 1, so the first one keeps only its short count of 3.
    o->divLong = t.divLong;
    o->divShort = t.divShort;
    UpdateControl();
    m_host.Redraw();
}

void CObject3DEditor::RoofCenterChange(int position) {
    m_pages.roofCenter = position;
    EffectRoof(false);
}

void CObject3DEditor::CameraAngleChange(int position) {
    m_pages.cameraAngle = position;
    EffectCamera();
    // EffectCamera has just changed the scene, which may now differ from the stored camera or
    // match it again.
    UpdateCameraButton();
}

void CObject3DEditor::CameraRotChange(int position) {
    m_pages.cameraRot = position;
    EffectCamera();
    UpdateCameraButton();
}

void CObject3DEditor::DefaultCameraClick(bool checked) {
    m_pages.defaultCamera = checked;
    // The flag goes into the object first; UpdateControl then reads it back and works out whether
    // the box stays enabled.
    EffectCamera();
    UpdateControl();
}

void CObject3DEditor::CameraUpdateClick() {
    CObject3D* o = ActiveOf(PrimitiveCamera);
    if (!o) return;
    // Saved around SetCamera, so storing a new view does not change whether this camera is the
    // default.
    const bool wasDefault = o->defaultCamera;
    o->SetCamera(scene);
    o->defaultCamera = wasDefault;
    UpdateControl();
    m_host.Redraw();
}

} // namespace kiln
