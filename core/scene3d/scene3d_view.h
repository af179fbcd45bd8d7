#pragma once
// The interactive 3D area of the scene editor: renders the edited scene centred over a checker
// (optionally over the page under the 3D object), draws the rotation tracks in rotate mode, and
// turns pointer drags, wheel steps and keys into changes of the scene camera (orbit, pan, zoom)
// and of the active object (pick, move, turn). Modifier keys are read from the key state at the
// time of the event, not from the event. The host forwards its events in client pixels, sets
// the mode from its tool strip and reads the edited flag when the window closes without OK.
// User-interface thread only.
#include "core/base/nrect.h"
#include "core/base/view_window.h"
#include "core/control/button_type.h"
#include "core/image/image32.h"
#include "core/panelviews/panel_surface.h"
#include "core/scene3d/scene3d.h"

namespace kiln {

// What a pointer move did, for the host's status line.
enum TScene3DViewResult : int {
    ViewNothing = 0,
    ViewAngleSet = 1,
    ViewObjectMoved = 2,
    // A grabbed track or a move the active object may not take (the stage, a billboard's turn).
    ViewRefused = 3,
};

// The host's tool strip: what a plain drag does.
enum TScene3DViewMode : int { ViewModeSelect = 0, ViewModeMove = 1, ViewModeRotate = 2 };

class CScene3DView {
public:
    explicit CScene3DView(CScene3D* scene) : m_scene(scene) {}
    CScene3DView(const CScene3DView&) = delete;
    CScene3DView& operator=(const CScene3DView&) = delete;

    // The show rectangle's aspect fitted into a client of cw x ch, at the origin.
    NRECT ImgRect(int cw, int ch) const;
    void OnResize(CViewWindow* window, int cw, int ch);
    // Renders and, with a window, shows the picture. Nothing without a valid active object.
    void UpdateView(CViewWindow* window);
    void Display(CViewWindow* window) const;

    int OnMouseDown(CViewWindow* window, int x, int y, TButtonType button);
    int OnMouseMove(CViewWindow* window, int x, int y);
    void OnMouseUp();
    void OnKeyDown(CViewWindow* window, unsigned short key);
    // The wheel zooms even without an active object; both set the edited flag.
    void OnWheelDown(CViewWindow* window);
    void OnWheelUp(CViewWindow* window);

    // The object under a client point, the stage where nothing is, -1 for none.
    int ObjectIndex(int x, int y);

    NRECT RotateTrackX() const { return NRECT(picture.width - 210, 10, 180, 20); }
    NRECT RotateTrackY() const { return NRECT(picture.width - 30, 30, 20, 180); }
    NRECT RotateTrackZ() const { return NRECT(10, picture.height - 30, 180, 20); }
    bool CanRotateX(const CObject3D* object) const;
    bool CanRotateY(const CObject3D* object) const;
    bool CanRotateZ(const CObject3D* object) const { return CanRotateX(object); }

    // Space or Alt without Ctrl: a drag moves the camera. With Ctrl: a drag zooms.
    static bool CameraKeyDown();
    static bool ZoomKeyDown();
    static bool NoKeyDown();

    // Steps by the camera distance, coarser the farther the camera is.
    static double ZoomStep(double distance);
    static double CorrectAimMove(double distance);
    static double CorrectObjectMove(double distance);

    // The active object, null when the active index names none.
    CObject3D* Active() const;

    // The window picture (the client size), the lines and the shadows (the fitted rectangle).
    CImage32 picture;
    CImage32 sceneImage;
    CImage32 shadowImage;
    // The page under the 3D object, the size of sceneImage; not owned, null when off.
    const CImage32* backdrop = nullptr;
    // Only the size counts: the aspect of the 3D object's box.
    NRECT showRect{0, 0, 640, 480};
    // Set by drags and the wheel; the host asks before discarding such changes.
    bool edited = false;
    int mode = ViewModeSelect;

private:
    void SelectUnder(int x, int y);
    int DragTracks(CObject3D* object, int x, int y);
    void DragCamera(int dx, int dy);
    int DragObject(CObject3D* object, int dx, int dy);
    void TurnByKey(CObject3D* object, unsigned short key);
    void DrawTracks(const CObject3D& object);

    CScene3D* m_scene;
    bool m_dragging = false;
    int m_lastX = 0;
    int m_lastY = 0;
    TButtonType m_button = ButtonNone;
    bool m_grabX = false;
    bool m_grabY = false;
    bool m_grabZ = false;
};

} // namespace kiln
