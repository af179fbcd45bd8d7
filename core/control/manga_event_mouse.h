#pragma once
// The tool state machine of one document window: the input dispatcher forwards every
// single-contact press, move, release and double click to it, and it decides what the gesture
// does by the current tool. For now it carries the state record the dispatcher, the stroke
// pipeline, the rulers and the captions read, keeps the pointer and press positions (client,
// page, and page snapped by the shape snap), and runs the brush road: a brush-tool press and
// its moves go to the dispatcher's mouse road of strokes (smoothed below zoom 2 unless the pen
// runs at low latency), the release closes the stroke at the pen-up point in page pixels.
//
// Positions: client pixels of the window; image points are page pixels.
#include "core/control/button_type.h"

#include <array>
#include <cstdint>

namespace kiln {

class CMangaEvent;
class CViewWindow;

class CMangaEventMouse {
public:
    explicit CMangaEventMouse(CMangaEvent* owner) : owner(owner) {}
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
    // Commits the pending layer move, partial move or rotation; the flags clear in any case.
    int OnLayerMoveDone();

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

private:
    // Client, image and snapped points of (x, y).
    void Locate(double x, double y, double* ix, double* iy, double* sx, double* sy, double* scx,
                double* scy) const;
    // The brush tool draws freehand, or the selection pen is the tool.
    bool BrushRoad() const;
    // The smoothing of a brush path's client point.
    void Smooth(double* x, double* y);
};

} // namespace kiln
