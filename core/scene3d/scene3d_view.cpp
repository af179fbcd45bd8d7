/*
 * Turns pointer, wheel and key events into changes of the scene camera or the active object, then
 * renders again through UpdateView. A press stores the button and position, may reset or grab a
 * rotation track or pick an object, and ends in OnMouseMove; later moves work on the difference
 * from the last position until OnMouseUp drops the drag and the grabs. OnResize has to size the
 * images before any of this, because tracks and picking are measured from them.
 */
#include "core/scene3d/scene3d_view.h"

#include "core/base/key_state.h"
#include "core/base/numeric.h"
#include "core/base/rect_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiln {

namespace {

constexpr unsigned short kKeySpace = 0x20, kKeyCtrl = 0x11, kKeyAlt = 0x12;
constexpr unsigned short kKeyPageUp = 0x21, kKeyPageDown = 0x22;
constexpr unsigned short kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27, kKeyDown = 0x28;
constexpr unsigned short kKeyAdd = 0x6B, kKeySubtract = 0x6D, kKeyPlus = 0xBB, kKeyMinus = 0xBD;

// The first value whose bound the distance lies below, else the last value.
template <size_t N>
double StepFor(double distance, const double (&bounds)[N], const double (&values)[N + 1]) {
    // The sign is dropped because zooming in can carry the distance below zero. Bounds are
    // exclusive: for ZoomStep 9.9 gives 1, while exactly 10 already gives 2.
    const double d = std::fabs(distance);
    for (size_t i = 0; i < N; ++i) {
        if (d < bounds[i]) return values[i];
    }
    return values[N];
}

// A track spans one full turn over 180 pixels, its middle meaning 0.
double TrackAngle(int offsetFromMiddle) {
    // 45 pixels from the middle is a quarter turn; the clamp holds the angle at half a turn when
    // the pointer is dragged past the track's end.
    return std::clamp(offsetFromMiddle / 90.0 * std::numbers::pi, -std::numbers::pi, std::numbers::pi);
}

// Whole degrees of an angle in radians. Degrees stored through Rad come back a hair below the
// whole number (30 gives 29.999...), which a plain truncation would turn into 29.
int WholeDegrees(double rad) {
    const double d = Deg(rad);
    // The nudge takes the angle's own sign because truncation goes toward zero, so -29.999...
    // becomes -30 just as 29.999... becomes 30.
    return TruncToInt(d + std::copysign(1e-9, d));
}

} // namespace

double CScene3DView::ZoomStep(double distance) {
    static constexpr double bounds[] = {10, 30, 100, 400, 600, 800, 2000};
    static constexpr double values[] = {1, 2, 5, 10, 15, 20, 40, 100};
    return StepFor(distance, bounds, values);
}

double CScene3DView::CorrectAimMove(double distance) {
    // The result is world units per pixel of drag: at distance 200 a pixel moves the aim by 1, at
    // 50 by 0.5.
    static constexpr double bounds[] = {10, 30, 100, 500, 1000};
    static constexpr double values[] = {0.1, 0.25, 0.5, 1, 2, 5};
    return StepFor(distance, bounds, values);
}

double CScene3DView::CorrectObjectMove(double distance) {
    static constexpr double bounds[] = {300, 1000, 3000};
    static constexpr double values[] = {0.25, 1, 2, 5};
    return StepFor(distance, bounds, values);
}

bool CScene3DView::CameraKeyDown() {
    return (IsKeydown(kKeySpace) || IsKeydown(kKeyAlt)) && !IsKeydown(kKeyCtrl);
}

bool CScene3DView::ZoomKeyDown() {
    return (IsKeydown(kKeySpace) || IsKeydown(kKeyAlt)) && IsKeydown(kKeyCtrl);
}

bool CScene3DView::NoKeyDown() {
    // Ctrl held alone fails this test and both tests above, so in select mode such a press picks
    // nothing.
    return !IsKeydown(kKeySpace) && !IsKeydown(kKeyAlt) && !IsKeydown(kKeyCtrl);
}

CObject3D* CScene3DView::Active() const {
    return m_scene && m_scene->list ? m_scene->list->active_item() : nullptr;
}

bool CScene3DView::CanRotateX(const CObject3D* object) const {
    return mode == ViewModeRotate && object && !object->IsStage() && object->kind != PrimitiveCamera;
}

bool CScene3DView::CanRotateY(const CObject3D* object) const {
    // Object2WorldMatrix ignores a billboard's ry, so turning it would have no visible effect.
    return CanRotateX(object) && !object->billboard;
}

NRECT CScene3DView::ImgRect(int cw, int ch) const {
    return FitRect(cw, ch, showRect.width, showRect.height);
}

void CScene3DView::OnResize(CViewWindow* window, int cw, int ch) {
    const NRECT r = ImgRect(cw, ch);
    sceneImage.Resize(r.width, r.height);
    shadowImage.Resize(r.width, r.height);
    picture.Resize(cw, ch);
    UpdateView(window);
}

void CScene3DView::Display(CViewWindow* window) const {
    DisplaySurface(window, picture, 0, 0);
}

int CScene3DView::ObjectIndex(int x, int y) {
    const int w = sceneImage.width, h = sceneImage.height;
    // Client pixels become scene pixels by taking off the same centring offset UpdateView draws
    // with. Each half is divided on its own there too; halving the difference instead could be one
    // pixel off when a size is odd.
    return m_scene->ObjectIndex(NRECT(0, 0, w, h), x + w / 2 - picture.width / 2,
                                y + h / 2 - picture.height / 2);
}

void CScene3DView::SelectUnder(int x, int y) {
    CObjects3DList* list = m_scene->list;
    if (!list) return;
    int index = ObjectIndex(x, y);
    const int current = list->empty() ? -1 : list->active();
    if (index == current) return;
    if (index == -1) index = list->StageIndex();
    if (list->valid(index)) list->SelectOnly(index);
}

int CScene3DView::OnMouseDown(CViewWindow* window, int x, int y, TButtonType button) {
    m_button = button;
    m_lastX = x;
    m_lastY = y;
    m_dragging = true;
    if (mode == ViewModeRotate) {
        const NRECT tx = RotateTrackX(), ty = RotateTrackY(), tz = RotateTrackZ();
        if (button == ButtonRight) {
            // A reset is always allowed, also for objects the tracks cannot turn.
            if (CObject3D* object = Active()) {
                if (tx.Inside(x, y)) object->ry = 0.0;
                if (ty.Inside(x, y)) object->rx = 0.0;
                if (tz.Inside(x, y)) object->rz = 0.0;
            }
        } else if (button == ButtonLeft) {
            // The flags are named after the tracks, not the axes: the X track turns ry and the Y
            // track turns rx.
            m_grabX = tx.Inside(x, y);
            m_grabY = ty.Inside(x, y);
            m_grabZ = tz.Inside(x, y);
        }
    }
    // Picking comes before the move below, so that call already works on and redraws the newly
    // active object.
    if (mode == ViewModeSelect && NoKeyDown()) SelectUnder(x, y);
    // The position is unchanged, so the deltas are zero, yet a grabbed track takes its angle from
    // the pointer at once.
    return OnMouseMove(window, x, y);
}

int CScene3DView::DragTracks(CObject3D* object, int x, int y) {
    int r = ViewNothing;
    const int W = picture.width;
    auto turn = [&](bool grabbed, bool allowed, double& angle, double value) {
        if (!grabbed) return;
        r = ViewRefused;
        if (!allowed) return;
        angle = value;
        edited = true;
        r = ViewAngleSet;
    };
    // The angle comes from the pointer's place on the track, not from a delta. In a picture 800
    // wide the track's middle is at 680, so x = 725 gives minus a quarter turn; DrawTracks negates
    // ry in the same way.
    turn(m_grabX, CanRotateY(object), object->ry, -TrackAngle(x - (W - 210) - 90));
    // 120 and, below, 100 are the middles of tracks that start at 30 and 10 and run 180 pixels.
    turn(m_grabY, CanRotateX(object), object->rx, TrackAngle(y - 120));
    turn(m_grabZ, CanRotateZ(object), object->rz, TrackAngle(x - 100));
    return r;
}

void CScene3DView::DragCamera(int dx, int dy) {
    CScene3D& camera = *m_scene;
    if (m_button == ButtonLeft) {
        camera.pitch -= dy * 0.01;
        camera.yaw -= dx * 0.01;
    } else if (m_button == ButtonRight) {
        const double k = CorrectAimMove(camera.distance);
        // The camera's own left and up directions, turned by pitch and then yaw, the reverse of
        // the order in World2CameraMatrix. The aim moves against the pointer, so the scene appears
        // to follow it.
        CVector3 left(-1.0, 0.0, 0.0), up(0.0, 1.0, 0.0);
        left.RotateArroundX(camera.pitch);
        left.RotateArroundY(camera.yaw);
        up.RotateArroundX(camera.pitch);
        up.RotateArroundY(camera.yaw);
        left.Mul(dx * k);
        up.Mul(dy * k);
        camera.aim.Add(left);
        camera.aim.Add(up);
    }
    edited = true;
}

int CScene3DView::DragObject(CObject3D* object, int dx, int dy) {
    if (object->IsStage()) return ViewRefused;
    int r = ViewNothing;
    const double k = CorrectObjectMove(m_scene->distance), yaw = m_scene->yaw;
    if (m_button == ButtonLeft) {
        // Turns the drag by the camera's yaw into the ground plane. With k = 1 and yaw 0, 10
        // pixels right pass (10, 0) and 10 pixels down pass (0, -10).
        object->MovePos((dx * std::cos(yaw) + dy * std::sin(yaw)) * k,
                        (dx * std::sin(yaw) - dy * std::cos(yaw)) * k);
        r = ViewObjectMoved;
    } else if (m_button == ButtonRight) {
        object->MoveY(-dy * k);
        r = ViewObjectMoved;
    }
    edited = true;
    return r;
}

int CScene3DView::OnMouseMove(CViewWindow* window, int x, int y) {
    CObject3D* object = Active();
    if (!m_dragging || !object) return ViewNothing;
    const int dx = x - m_lastX, dy = y - m_lastY;
    int r = DragTracks(object, x, y);
    if (CameraKeyDown()) {
        DragCamera(dx, dy);
    } else if (ZoomKeyDown()) {
        // Only the direction counts, so a slow and a fast drag zoom alike.
        const double s = ZoomStep(m_scene->distance) / 2.0;
        if (dy > 0) m_scene->distance -= s;
        if (dy < 0) m_scene->distance += s;
        edited = true;
    } else if (mode == ViewModeMove && object->kind != PrimitiveCamera) {
        const int moved = DragObject(object, dx, dy);
        if (moved != ViewNothing) r = moved;
    }
    UpdateView(window);
    m_lastX = x;
    m_lastY = y;
    return r;
}

void CScene3DView::OnMouseUp() {
    m_dragging = m_grabX = m_grabY = m_grabZ = false;
}

void CScene3DView::OnWheelDown(CViewWindow* window) {
    m_scene->distance -= ZoomStep(m_scene->distance);
    UpdateView(window);
    edited = true;
}

void CScene3DView::OnWheelUp(CViewWindow* window) {
    // The step depends on the distance before the change, so opposite notches need not cancel
    // across a bound: 100 zooms in to 90, and from there out to 95.
    m_scene->distance += ZoomStep(m_scene->distance);
    UpdateView(window);
    edited = true;
}

void CScene3DView::TurnByKey(CObject3D* object, unsigned short key) {
    const bool vertical = key == kKeyUp || key == kKeyDown;
    if (vertical ? !CanRotateX(object) : !CanRotateY(object)) return;
    int rx = WholeDegrees(object->rx), ry = WholeDegrees(object->ry);
    int& angle = vertical ? rx : ry;
    // The next multiple of 15 in the key's direction, a full step from a multiple.
    const double fifteen = angle / 15.0;
    // From 37 degrees the key goes to 45 and its opposite to 30; from 30 they go to 45 and 15.
    // Floor and ceil keep this right below zero, where -20 goes up to -15.
    if (key == kKeyUp || key == kKeyRight)
        angle = int(std::floor(fifteen)) * 15 + 15;
    else
        angle = int(std::ceil(fifteen)) * 15 - 15;
    object->rx = Rad(rx);
    object->ry = Rad(ry);
}

void CScene3DView::OnKeyDown(CViewWindow* window, unsigned short key) {
    CObject3D* object = Active();
    if (!object) return;
    switch (key) {
    case kKeyPageUp:
    case kKeyAdd:
    case kKeyPlus:
        m_scene->distance -= ZoomStep(m_scene->distance);
        break;
    case kKeyPageDown:
    case kKeySubtract:
    case kKeyMinus:
        m_scene->distance += ZoomStep(m_scene->distance);
        break;
    case kKeyLeft:
    case kKeyUp:
    case kKeyRight:
    case kKeyDown:
        if (mode != ViewModeRotate) return;
        TurnByKey(object, key);
        break;
    default:
        return;
    }
    UpdateView(window);
}

} // namespace kiln
