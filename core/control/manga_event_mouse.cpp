#include "core/control/manga_event_mouse.h"

#include "core/base/tick.h"
#include "core/brush/stroke_point.h"
#include "core/control/brush_ruler_snap.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_snap_image.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/control/manga_view_base.h"
#include "core/engine/manga_engine.h"

#include <cmath>

namespace kiln {

namespace {

// Brush path points closer than this to the last one (client pixels) are averaged with it.
constexpr double kSmoothReach = 3.0;
// From this zoom on, whole-pixel jitter no longer shows and nothing is averaged.
constexpr double kSmoothZoom = 2.0;

} // namespace

void CMangaEventMouse::InitStates(bool) {
    afterDouble = false;
    pressSeen = false;
    pressed = false;
    button = ButtonLeft;
    selectMove = false;
    stampSourceSet = false;
}

void CMangaEventMouse::ClearStates(bool) {
    layerMovePending = partMovePending = layerRotatePending = false;
    rotCenterX = rotCenterY = 0.0;
    materialMove = materialRotate = false;
    penSizeDrag = penSizeChanged = false;
    handMove = handRot = false;
}

bool CMangaEventMouse::ObjectMoving() const {
    return layerMovePending || owner->anchor.movingObject;
}

int CMangaEventMouse::OnLayerMoveDone() {
    // Nothing here starts a move yet, so nothing is pending to commit.
    layerMovePending = partMovePending = layerRotatePending = false;
    return 0;
}

void CMangaEventMouse::Locate(double x, double y, double* ix, double* iy, double* sx, double* sy, double* scx,
                              double* scy) const {
    owner->view->ClientToImage(x, y, ix, iy);
    *sx = *ix;
    *sy = *iy;
    const CMangaEngine* page = owner->Page();
    MangaSnapImage(owner->Align(), &owner->system->grid, page ? page->Dpi() : 0, *ix, *iy, sx, sy);
    owner->view->ImageToClient(*sx, *sy, scx, scy);
}

bool CMangaEventMouse::BrushRoad() const {
    if (owner->SelectPenActive()) return true;
    return owner->tool->IsBrush() && owner->control->brushShape == CMangaControl::ShapeFreehand;
}

void CMangaEventMouse::Smooth(double* x, double* y) {
    const int n = owner->control->stroke.Count();
    const bool mouseRoad = owner->UseMouseMoveEvent();
    const bool near = std::hypot(*x - smooth[0], *y - smooth[1]) <= kSmoothReach;
    if (near && owner->view->Zoom() < kSmoothZoom) {
        if (mouseRoad && n >= 1) {
            *x = (smooth[0] + *x) / 2;
            *y = (smooth[1] + *y) / 2;
        } else if (!mouseRoad && n > 1) {
            *x = (smooth[0] + smooth[2] + *x) / 3;
            *y = (smooth[1] + smooth[3] + *y) / 3;
        }
    }
    smooth = {*x, *y, smooth[0], smooth[1]};
}

int CMangaEventMouse::OnMouseDown(CViewWindow* window, TButtonType b, double x, double y, double pressure) {
    pressSeen = true;
    pointsAtPress = !owner->polygon.empty();
    spaceAtPress = owner->KeyHeld(KeySpace);
    if (x < 0 || y < 0 || x >= owner->view->ClientWidth() || y >= owner->view->ClientHeight()) return 0;
    pressClientX = clientX = x;
    pressClientY = clientY = y;
    Locate(x, y, &pressImageX, &pressImageY, &pressSnapImageX, &pressSnapImageY, &pressSnapClientX,
           &pressSnapClientY);
    imageX = pressImageX;
    imageY = pressImageY;
    snapImageX = pressSnapImageX;
    snapImageY = pressSnapImageY;
    snapClientX = pressSnapClientX;
    snapClientY = pressSnapClientY;
    pressed = true;
    button = b;
    pressTick = NTick();

    CMangaAlign* align = owner->Align();
    align->pointerX = imageX;
    align->pointerY = imageY;
    align->radius = int(std::hypot(pressImageX - align->centerX, pressImageY - align->centerY));
    double distance = CBrushRulerSnap::kCurveNearDistance;
    align->curveNear = owner->brush->NearestSnapCurveSubdiv(&distance) >= 0;

    if (owner->tool->IsBrush() || owner->SelectPenActive()) {
        smooth = {x, y, x, y};
        if (BrushRoad()) owner->OnMouseBrushDraw(window, b, x, y, pressure);
    }
    return 0;
}

int CMangaEventMouse::OnMouseMove(CViewWindow* window, TButtonType b, double x, double y, double pressure) {
    clientX = x;
    clientY = y;
    Locate(x, y, &imageX, &imageY, &snapImageX, &snapImageY, &snapClientX, &snapClientY);
    CMangaAlign* align = owner->Align();
    align->pointerX = imageX;
    align->pointerY = imageY;
    if (!pressed || !(owner->tool->IsBrush() || owner->SelectPenActive()) || !owner->Editable()) return 0;
    if (!owner->LowBrushLatency()) Smooth(&x, &y);
    if (BrushRoad()) owner->OnMouseBrushDraw(window, b, x, y, pressure);
    return 0;
}

int CMangaEventMouse::OnMouseUp(CViewWindow* window, TButtonType b, double x, double y, double pressure) {
    if (!pressed) {
        owner->InitStates(false);
        return 0;
    }
    clientX = x;
    clientY = y;
    Locate(x, y, &imageX, &imageY, &snapImageX, &snapImageY, &snapClientX, &snapClientY);
    int result = 0;
    const bool penDraws = owner->HoveringWintab() && !owner->UseMouseMoveEvent();
    if (penDraws && owner->brush->drawing) {
        // The pen's stroke is closed by its own first sample of pressure 0, which may come after
        // the window's release: the gesture ends, the stroke stays.
        InitStates();
        return 0;
    }
    if (owner->Editable() && owner->brush->drawing && BrushRoad()) {
        // The pen-up point goes to the close in page pixels, as from the pen path.
        TStrokePoint p;
        InitStrokePoint(p, imageX, imageY, pressure, b == ButtonRight ? -1.0 : 0.0, NTick());
        result |= owner->OnBrushClose(window, p);
    }
    pressed = false;
    button = ButtonLeft;
    owner->InitStates(false);
    return result;
}

int CMangaEventMouse::OnMouseDouble(CViewWindow*) {
    afterDouble = true;
    return 0;
}

} // namespace kiln
