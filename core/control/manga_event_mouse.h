#pragma once
// The tool state machine of one document window: the input dispatcher forwards every
// single-contact press, move, release and double click to it, and it decides by the current
// tool, the held-key mode, the drawing state's brush shape and what lies under the pointer what
// the gesture does: strokes, shapes, fills, selections, moves, transforms, anchors, materials,
// rulers, hand, rotation, zoom, eyedropper and pen size. The press chooses the drag
// (manga_event_mouse.cpp), every move applies it and shows the rubber bands
// (manga_event_mouse_move.cpp), the release runs the edit command the tool stands for
// (manga_event_mouse_up.cpp); the transform and vertex drags and the shape rectangles have
// files of their own (manga_event_transform.cpp, manga_event_vertex.cpp).
//
// Positions: client pixels of the window; image points are page pixels.
#include "core/control/button_type.h"

#include "core/geometry/vector2.h"

#include <array>
#include <cstdint>

namespace kiln {

class CMangaEvent;
class CViewWindow;
struct TMangaEventParts;

class CMangaEventMouse {
public:
    // The dispatcher's predicates and edit actions through owner, its shared state through parts.
    CMangaEventMouse(CMangaEvent* owner, TMangaEventParts& parts) : owner(owner), m_parts(parts) {}
    CMangaEventMouse(const CMangaEventMouse&) = delete;
    CMangaEventMouse& operator=(const CMangaEventMouse&) = delete;

    // The press state: no press, button back to left, no selection move, no stamp source.
    void InitStates(bool withKeys = false);
    // The drag flags: pending moves, material drags, pen-size drag, both hand keys.
    void ClearStates(bool withKeys = false);
    // A layer move is pending or the active layer's objects follow the pointer.
    bool ObjectMoving() const;

    // Each answers TMangaUpdate bits.
    int OnMouseDown(CViewWindow* window, TButtonType button, double x, double y, double pressure);
    int OnMouseMove(CViewWindow* window, TButtonType button, double x, double y, double pressure);
    int OnMouseUp(CViewWindow* window, TButtonType button, double x, double y, double pressure);
    int OnMouseDouble(CViewWindow* window);
    // Commits the pending layer move, partial move or rotation, each with one undo record; the
    // flags clear in any case. A kind of move whose commit command is not installed is taken
    // back as a cancel takes it back, so that nothing is left half done.
    int OnLayerMoveDone();
    // Drops them: layer offsets back to 0, the part put back, the turn of the selected vector
    // objects taken back; 0x2A0 when a layer or part move was pending, else 0.
    int OnLayerMoveCancel();
    // 0 none, 1 the drag pans the view, 2 it turns the view.
    int HandMode() const;
    // The page follows a drag of (dx, dy) client pixels on screen, whatever the view's turn and
    // mirror; the caller repaints.
    void PanView(double dx, double dy);

    // One pointer move applied to the floating transform by the transform record: the client
    // point, the previous one and their difference.
    void TransformOp(CViewWindow* window, double x, double y, double px, double py, double dx, double dy);
    // The grabbed vertex or box handle of a vector object follows the snapped pointer.
    void VectorOp(CViewWindow* window);
    // The box a brush rectangle or ellipse covers, from the press to the pointer (page pixels,
    // positive size); in a turned view measured on screen about the on-screen centre.
    void GetBrushRect(double& x, double& y, double& width, double& height) const;
    // The box of a fill or selection shape from the snapped press to the snapped pointer
    // (signed size) and its size on screen over the zoom, square with aspect, centred on the
    // press with centre.
    void GetFillSelectRect(double& x, double& y, double& width, double& height, double& screenWidth,
                           double& screenHeight, bool aspect, bool centre) const;

    // Pending moves of the move tool; they outlive the gesture until committed or cancelled.
    bool layerMovePending = false;
    bool partMovePending = false;
    bool layerRotatePending = false;
    bool afterDouble = false;
    // The last and the last-but-one smoothed client points of a brush path: x1, y1, x2, y2.
    std::array<double, 4> smooth{};
    CMangaEvent* owner;
    // From the press to the release; pressed once the press passed its early exits.
    bool pressSeen = false;
    bool pressed = false;
    TButtonType button = ButtonLeft;
    bool pointsAtPress = false;
    bool spaceAtPress = false;
    uint64_t pressTick = 0;
    uint64_t rotResetTick = 0;
    bool zoomStepped = false;
    // Where the last straight-brush segment ended, written by the stroke pipeline at every
    // point: the start of a Shift straight line.
    double straightX = 0.0;
    double straightY = 0.0;
    double rotCenterX = 0.0;
    double rotCenterY = 0.0;
    bool materialMove = false;
    bool materialRotate = false;
    int32_t dragOriginX = 0;
    int32_t dragOriginY = 0;
    // The last move and the press: client point, image point, and both snapped.
    double clientX = 0.0;
    double clientY = 0.0;
    double imageX = 0.0;
    double imageY = 0.0;
    double pressClientX = 0.0;
    double pressClientY = 0.0;
    double pressImageX = 0.0;
    double pressImageY = 0.0;
    double snapClientX = 0.0;
    double snapClientY = 0.0;
    double snapImageX = 0.0;
    double snapImageY = 0.0;
    double pressSnapClientX = 0.0;
    double pressSnapClientY = 0.0;
    double pressSnapImageX = 0.0;
    double pressSnapImageY = 0.0;
    bool penSizeDrag = false;
    bool penSizeChanged = false;
    int32_t penSizeLastX = 0;
    // A drag inside the selection moves the selection.
    bool selectMove = false;
    // The hand-move and hand-rotate key modes are on.
    bool handMove = false;
    bool handRot = false;
    bool stampSourceSet = false;
    int32_t stampSourceX = 0;
    int32_t stampSourceY = 0;
    int32_t stampTargetX = 0;
    int32_t stampTargetY = 0;
    bool stampOffsetPending = false;
    // The turn the rotate drag has given the selected vector objects since the rotation began,
    // taken back when the rotation is cancelled.
    double rotAccum = 0.0;

private:
    TMangaEventParts& m_parts;

    // Client, image and snapped points of (x, y).
    void Locate(double x, double y, double* ix, double* iy, double* sx, double* sy, double* scx,
                double* scy) const;
    // The brush tool draws freehand, or the selection pen is the tool.
    bool BrushRoad() const;
    // The smoothing of a brush path's client point.
    void Smooth(double* x, double* y);
    // Press steps (manga_event_mouse.cpp).
    int PressRulerInput(CViewWindow* window);
    bool PressCurveHandles(CViewWindow* window, int* result);
    void PressVertex(CViewWindow* window);
    int PressMaterial(CViewWindow* window);
    void PressMove(CViewWindow* window);
    void PressPolygonPoint(CViewWindow* window);
    // Drag steps (manga_event_mouse_move.cpp): the move's gesture, without the rulers' mark.
    int MoveGesture(CViewWindow* window, TButtonType button, double x, double y, double pressure);
    int MoveRulerInput(CViewWindow* window, bool* done);
    // The brush outline at the pointer, or hidden, by the tool, the keys and the gesture.
    void ShowBrushOutline(CViewWindow* window);
    bool MoveCurveRuler(CViewWindow* window, double px, double py);
    void MoveView(CViewWindow* window, double px, double py, double dx, double dy);
    void MoveMaterial(CViewWindow* window, double px, double py, CVector2d delta);
    void MoveLayers(CViewWindow* window, CVector2d delta, double dx);
    int MoveZoom(CViewWindow* window, double x, double y);
    void MoveRubberBands(CViewWindow* window);
    void BendStrokeOrLine(CViewWindow* window);
    // The client move (dx, dy) as a page move: over the zoom, mirrored, turned with the view.
    CVector2d PageDelta(double dx, double dy) const;
    // Release steps (manga_event_mouse_up.cpp).
    int ReleaseShapes(CViewWindow* window, TButtonType b, bool vertexDrag);
    int ReleaseBrushShapes(CViewWindow* window);
    int ReleaseTools(CViewWindow* window, TButtonType b);
    int ReleaseZoom(CViewWindow* window, double x, double y);
    // The window is repainted whole; the rubber band goes with it.
    void Repaint(CViewWindow* window);
    // Takes back the pending moves of the kinds named and clears their flags; the cancel's bits.
    int CancelMoves(bool layerMove, bool partMove, bool rotate);
};

} // namespace kiln
