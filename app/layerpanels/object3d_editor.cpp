/*
 * Turns the 3D editor window's pointer, key and menu events into changes of its own list and scene
 * copies. GetStyle or InitScene fills the copies, the events edit them through the view and the
 * list rows, and SetStyle writes them out. What the events change is shown through the host, which
 * redraws, lays out or refills the property page. Active object, tool, last pointer position and
 * statusKind are shared: the status line and the cursor are worked out from them.
 */
#include "app/layerpanels/object3d_editor.h"

#include "app/i18n/message_tables.h"
#include "core/base/key_state.h"
#include "core/base/number_text.h"
#include "core/base/numeric.h"

namespace kiln {

namespace {

constexpr unsigned short kKeyAlt = 0x12;

// Status texts of the three tools, by mode.
constexpr int kModeHelpIds[] = {0, 1, 2};

// True for the digit on the main row or on the numeric pad, whose key codes start at 0x60.
bool DigitDown(int digit) {
    return IsKeydown(static_cast<unsigned short>('0' + digit)) ||
           IsKeydown(static_cast<unsigned short>(0x60 + digit));
}

} // namespace

CObject3DEditor::CObject3DEditor(CObject3DEditorHost& host) : m_host(host) {
    scene.Initialize(&list);
    listView.SetObjects(&rows);
    UpdateStatus();
}

void CObject3DEditor::InitScene() {
    list.Clear();
    if (CObject3D* stage = list.Add()) {
        stage->SetPlaneXZ(364, 273, 1, 1);
        stage->color = CObject3D::ColorDefault();
        stage->color.a = 255;
        // Four by three divisions on 364 by 273 cm make square cells: 364 / 4 = 91 and 273 / 3 =
        // 91.
        stage->divLong = 4;
        stage->divShort = 3;
        stage->SetBottom(0);
        stage->stage = true;
        stage->name = Object3DStr(12);
    }
    // The qualified call runs the camera base's own Initialize, not the scene's, which takes the
    // object list.
    scene.CCamera3D::Initialize();
    view.showRect.Set(0, 0, pageRect.width, pageRect.height);
    // A new scene starts like a loaded one: nothing to lose yet, the select tool.
    view.mode = ViewModeSelect;
    view.edited = false;
    UpdateControl();
    m_host.Layout();
}

void CObject3DEditor::GetStyle(const CVectorScene3D& source, const NRECT& box) {
    list.Copy(&source.objects);
    scene.Copy(&source.scene);
    // The view starts at 0, 0 and takes only the box's size; pageRect keeps the position as well.
    view.showRect.Set(0, 0, box.width, box.height);
    pageRect = box;
    view.mode = ViewModeSelect;
    view.edited = false;
    UpdateControl();
    m_host.Layout();
}

void CObject3DEditor::SetStyle(CVectorScene3D& target) const {
    target.objects.Copy(&list);
    target.scene.Copy(&scene);
    // Runs on the target's list alone; the editor's own list, const here, keeps its selection.
    target.objects.AfterEdit();
}

// Left of the picture's width lies the 3D view; right of it the tool strip takes the top 20 pixels
// and the object list the rest.
void CObject3DEditor::MouseDown(int x, int y, TButtonType pressed) {
    button = pressed;
    mouseDown = true;
    const int vw = ViewWidth();
    if (x < vw) {
        // The active index before and after the click is compared, with -1 for an empty list, so
        // the property page is refilled only when the selection moved.
        const int before = list.empty() ? -1 : list.active();
        view.OnMouseDown(m_host.ViewWindow(), x, y, pressed);
        if (before != (list.empty() ? -1 : list.active())) {
            UpdateControl();
            m_host.RedrawList();
        }
    } else if (y >= kStripHeight) {
        const int before = list.active();
        listView.OnMouseDown(x, y, pressed);
        if (before != list.active()) UpdateControl();
        m_host.Redraw();
    } else {
        // Past the three icons the strip changes no tool.
        if (x - vw < 3 * kToolWidth) SetMode((x - vw) / kToolWidth);
        m_host.Redraw();
    }
    UpdateCaption();
}

void CObject3DEditor::MouseMove(int x, int y) {
    const int r = view.OnMouseMove(m_host.ViewWindow(), x, y);
    // The view is given each move, also one over the list, and its answer picks the status text.
    statusKind = r == ViewRefused ? 2 : r == ViewAngleSet ? 1 : 0;
    UpdateStatus();
    if (x >= ViewWidth()) {
        listView.OnMouseMove(x, y);
        m_host.RedrawList();
    }
    // Kept for DoubleClick, Cursor and UpdateStatus, which get no position of their own.
    lastX = x;
    lastY = y;
}

void CObject3DEditor::MouseUp(int x, int y, TButtonType released) {
    mouseDown = false;
    view.OnMouseUp();
    if (x >= ViewWidth()) {
        listView.OnMouseUp(x, y, released);
        m_host.RedrawList();
    }
    // A drag may have moved the view camera away from the active camera object's stored one.
    UpdateCameraButton();
    if (view.mode == ViewModeRotate) {
        statusKind = 1;
        UpdateStatus();
    }
}

void CObject3DEditor::Wheel(bool down) {
    if (down)
        view.OnWheelDown(m_host.ViewWindow());
    else
        view.OnWheelUp(m_host.ViewWindow());
    UpdateStatus();
    UpdateCameraButton();
}

int CObject3DEditor::DoubleClick() {
    return lastX >= ViewWidth() ? listView.OnDoubleClick() : -1;
}

void CObject3DEditor::KeyDown(unsigned short key) {
    view.OnKeyDown(m_host.ViewWindow(), key);
    // By what is held, not by the key that arrived; with several digits down the last wins.
    for (int mode = 0; mode < 3; ++mode) {
        if (DigitDown(mode + 1)) {
            SetMode(mode);
            m_host.Redraw();
        }
    }
}

// The mode indexes the help table unchecked, so it must be 0 to 2; callers redraw themselves.
void CObject3DEditor::SetMode(int mode) {
    view.mode = mode;
    m_status = Object3DStr(kModeHelpIds[mode]);
}

void CObject3DEditor::UpdateCaption() {
    m_caption = Object3DStr(view.mode == ViewModeMove ? 21 : 20);
}

// Without an active object, or with the pointer past the view, the text stays as it is. It also
// stays for kind 0 in the move and rotate tools unless Alt is held, which keeps the help SetMode
// put there. The second block runs after the first, so kinds 1 and 2 win over the camera readout.
void CObject3DEditor::UpdateStatus() {
    const CObject3D* object = Active();
    if (!object || lastX >= ViewWidth()) return;
    if (IsKeydown(kKeyAlt) || (statusKind == 0 && view.mode == ViewModeSelect)) {
        m_status = Object3DStr(10) + IntToStringN(TruncToInt(scene.distance)) + L" cm / " + Object3DStr(11) +
                   IntToStringN(TruncToInt(Deg(scene.yaw))) + L" deg ";
    }
    if (statusKind == 1) {
        m_status = Object3DStr(4) + IntToStringN(TruncToInt(Deg(object->ry))) + L" deg / " + Object3DStr(5) +
                   IntToStringN(TruncToInt(Deg(object->rx))) + L" deg / " + Object3DStr(6) +
                   IntToStringN(TruncToInt(Deg(object->rz))) + L" deg " + Object3DStr(7);
    } else if (statusKind == 2) {
        m_status = Object3DStr(object->IsStage() ? 9 : 8);
    }
}

TObject3DCursor CObject3DEditor::Cursor() const {
    const CObject3D* object = Active();
    if (!object || lastX >= ViewWidth()) return Cursor3DDefault;
    TObject3DCursor c = Cursor3DDefault;
    if (view.mode == ViewModeMove || view.mode == ViewModeRotate) {
        if (object->CanMove())
            c = view.mode == ViewModeMove ? Cursor3DSizeAll : Cursor3DDefault;
        else
            c = IsKeydown(kKeyAlt) ? Cursor3DDefault : Cursor3DNo;
    }
    // The later test wins: the zoom key over the camera key, and both over the tool's cursor.
    if (CScene3DView::CameraKeyDown()) c = Cursor3DHand;
    if (CScene3DView::ZoomKeyDown()) c = Cursor3DZoomIn;
    return c;
}

void CObject3DEditor::UpdateCameraButton() {
    const CObject3D* object = Active();
    if (!object || object->kind != PrimitiveCamera) return;
    const bool differs = !scene.IsSame(object->camera);
    // The host refills the page only when the state flips, though this runs at each mouse release
    // and wheel turn.
    if (differs == m_pages.cameraUpdateEnabled) return;
    m_pages.cameraUpdateEnabled = differs;
    m_host.PagesChanged();
}

void CObject3DEditor::CameraAdd() {
    CObject3D* camera = list.Add();
    if (!camera) return;
    camera->SetCamera(scene);
    camera->name = Object3DStr(15) + IntToStringN(++list.primitiveCount[PrimitiveCamera - 1]);
    // The count already includes the new camera, so 1 means it is the only one and becomes the
    // default.
    if (list.ObjectNum(PrimitiveCamera) == 1) camera->defaultCamera = true;
    UpdateControl();
    m_host.Redraw();
}

void CObject3DEditor::CameraDefault() {
    if (const CObject3D* camera = list.get(list.DefaultCameraIndex())) scene.Set(camera->camera);
    UpdateControl();
    m_host.Redraw();
}

void CObject3DEditor::CameraActive() {
    if (const CObject3D* object = Active()) {
        // The reset comes first so that it cannot overwrite the aim taken from the object.
        scene.CCamera3D::Initialize();
        scene.aim = object->pos;
        scene.SetAim();
        UpdateControl();
    }
    m_host.Redraw();
}

void CObject3DEditor::CameraInit() {
    scene.CCamera3D::Initialize();
    UpdateControl();
    m_host.Redraw();
}

void CObject3DEditor::ToggleCulling() {
    scene.culling = !scene.culling;
    m_host.Redraw();
}

void CObject3DEditor::ToggleShadowing() {
    scene.shadowing = !scene.shadowing;
    m_host.Redraw();
}

void CObject3DEditor::ToggleOverlay() {
    overlay = !overlay;
    // The view is lent the editor's own image, not a copy; null switches the backdrop off.
    view.backdrop = overlay ? &backdrop : nullptr;
    m_host.Redraw();
    m_host.Layout();
}

} // namespace kiln
