// The drag of the tool state machine: every pointer move, pressed or hovering.
#include "core/base/tick.h"
#include "core/control/anchor_hit.h"
#include "core/control/anchor_info.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_display.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/control/manga_view_base.h"
#include "core/control/transform_hit.h"
#include "core/control/update_view_state.h"
#include "core/control/vector_turn.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_update.h"
#include "core/engine/manga_vector.h"

#include <cmath>
#include <numbers>

namespace kiln {

namespace {

// A view-rotation drag waits this long after a double click put the view upright.
constexpr uint64_t kRotationResetPause = 499;
// Zoom-key drags: pixels before the first step and between steps, stepwise and continuous.
constexpr int kStepFirst = 60, kStepNext = 30, kContinuousFirst = 15, kContinuousNext = 1;
// The pen-size drag changes the diameter by this much per client pixel, twice above 100.
constexpr double kPenSizeRate = 0.25;
constexpr double kPenSizeFast = 100.0;

// The brush the tool paints with, whose size the pen-size drag changes.
CBrushInfo* SizedBrush(CMangaEvent& e) {
    // Eraser and stamp give the address of the control's own brush, so the width set by the
    // pen-size drag stays there. Other tools fall through to BrushNormal(), whose result both
    // callers test for null.
    if (e.Tool()->IsBrushErase()) return &e.Control()->eraser;
    if (e.Tool()->IsBrushStamp()) return &e.Control()->stamp;
    return e.Control()->BrushNormal();
}

} // namespace

// Works from the view's current zoom, mirror and turn. The mirror flips x before the turn is
// applied, and the order matters once the view is turned. At zoom 2 in an upright, mirrored view
// the client move (10, 4) becomes (-5, 2) page pixels.
CVector2d CMangaEventMouse::PageDelta(double dx, double dy) const {
    const CMangaViewBase* view = m_parts.view;
    const double z = view->Zoom();
    double u = dx / z;
    const double v = dy / z;
    if (view->UseMirror()) u = -u;
    return Turned({u, v}, view->Rot());
}

int CMangaEventMouse::OnMouseMove(CViewWindow* window, TButtonType b, double x, double y, double pressure) {
    m_parts.view->OnPointerMove(int(x), int(y));
    const int result = MoveGesture(window, b, x, y, pressure);
    // The edge rulers mark the pointer after every move, whichever step ended it; a stroke in
    // progress repaints them with its own steps.
    if (!m_parts.brush->drawing) m_parts.view->UpdateViewRuler(window);
    return result;
}

// The steps run from the most exclusive to the most general. Base point, text popup, ruler
// placing, curve ruler and a running stroke can each end the move; what follows them is a series
// of independent steps that test their own flags. The stored client, image and snapped points are
// refreshed before any exit, so the next move's difference starts from here even when this one did
// nothing else.
int CMangaEventMouse::MoveGesture(CViewWindow* window, TButtonType b, double x, double y, double pressure) {
    CMangaViewBase* view = m_parts.view;
    // The previous point has to be copied before clientX and clientY are overwritten. The steps
    // that measure a turn take px and py as the old point and read the fields as the new one.
    const double px = clientX, py = clientY;
    const double dx = x - px, dy = y - py;
    clientX = x;
    clientY = y;
    Locate(x, y, &imageX, &imageY, &snapImageX, &snapImageY, &snapClientX, &snapClientY);
    CMangaAlign* align = owner->Align();
    if (owner->BasePointBrush()) {
        // The marker follows the pointer; with Ctrl held the cross-hair shows where the base
        // point would go, over the cached canvas.
        align->marks[2] = imageX;
        align->marks[3] = imageY;
        // Only a shown marker outside transform mode ends the move here. Otherwise the marks are
        // updated and the ordinary steps still run.
        if (m_parts.markerShown && !view->TransformMode()) {
            owner->OnMark(window);
            return 0;
        }
    }
    // This move only ends the press and the object drag. Its distance is never applied to the
    // object, and since clientX already holds the new point, later moves do not make up for it.
    if (m_parts.afterTextPopup) {
        owner->ResetAfterTextPopup();
        m_parts.anchor.movingObject = false;
        pressed = false;
        return 0;
    }
    // The captions are reset before the steps below, because those put the offset, rectangle,
    // ruler or colour caption in place for the gesture in hand. Resetting later would wipe them
    // out.
    if (!m_parts.brush->drawing) {
        owner->SetCaptionDefault();
        owner->SetCaptionTemporary();
    }
    const bool editable = owner->Editable();
    align->pointerX = imageX;
    align->pointerY = imageY;
    bool done = false;
    // Whether the ruler took the move comes back in done and not in the result, because 0 is also
    // the result of a move it handled.
    const int rulerResult = MoveRulerInput(window, &done);
    if (done) return rulerResult;
    if (MoveCurveRuler(window, px, py)) return 0;

    const CMangaTool& tool = *m_parts.tool;
    // Smoothing changes only the local x and y. clientX and clientY were stored before it, so they
    // keep the raw pointer and the next difference is not measured from a smoothed point.
    if ((tool.IsBrush() || owner->SelectPenActive()) && editable) {
        // The pen road averages its own samples; averaging the window's move of the same sample
        // too would smooth it twice.
        if (pressed && !owner->LowBrushLatency() && owner->MouseRoadDraws()) Smooth(&x, &y);
        if (pressed && BrushRoad()) owner->OnMouseBrushDraw(window, b, x, y, pressure);
        // A running stroke owns the move: brush outline, view drag, hit tests and rubber bands are
        // all left out until it ends.
        if (m_parts.brush->drawing) return 0;
    }
    ShowBrushOutline(window);
    int result = 0;
    MoveView(window, px, py, dx, dy);

    CAnchorInfo& anchor = m_parts.anchor;
    // The anchor under the pointer is looked up only while no anchor or material drag runs. A new
    // lookup in mid-drag could replace the handle that was grabbed at the press.
    if (tool.IsPath() && !anchor.Operating() && !anchor.materialDrag)
        OnAnchor(owner, int(x), int(y), &anchor);
    const bool transforming = view->TransformMode();
    const bool space = owner->KeyHeld(KeySpace);
    // The same rule holds for the transform handles: the hit test rests while one is being
    // dragged. With Space held neither the test nor the drag touches the transform.
    if (transforming && !space && !m_parts.transform.Operating())
        OnTransform(owner, int(x), int(y), &m_parts.transform, false);
    if (transforming && pressed && !space) TransformOp(window, x, y, px, py, dx, dy);
    if (transforming) owner->SetCaptionOffset();

    const bool rm = view->UseRM();
    if (editable && anchor.movingVertex && owner->SelectKeydown() && !rm) VectorOp(window);
    if (editable && anchor.transforming && owner->NoKeydown() && !rm) BendStrokeOrLine(window);
    // Computed after MoveView, so it uses the turn the view has now. The material, layer and
    // object drags below share this one page move.
    const CVector2d delta = PageDelta(dx, dy);
    if (pressed) MoveMaterial(window, px, py, delta);
    if (editable && pressed && !space && tool.IsMove()) MoveLayers(window, delta, dx);
    // The text tool may drag its object even while UseRM() holds; the other tools may not.
    if (editable && pressed && anchor.movingObject && (tool.IsText() || !rm)) {
        if (CMangaLayer* layer = owner->Page()->ActiveLayer()) layer->AddMoving(delta.x, delta.y);
        m_parts.display->Drop();
        view->UpdateViewFast(window);
        owner->SetCaptionOffset();
    }
    if (penSizeDrag) {
        if (CBrushInfo* brush = SizedBrush(*owner)) {
            // Both ends are cut to whole pixels, so the differences of a drag add up to the whole
            // distance and no fraction is lost between moves.
            const int d = int(x) - penSizeLastX;
            if (d != 0) penSizeChanged = true;
            const double width = brush->Width(1.0);
            // Dividing by the zoom ties the change to what is seen on screen. Eight pixels to the
            // right add 2 to the diameter at zoom 1 and 1 at zoom 2; a brush already wider than
            // 100 gets twice that, so 120 grows to 124 at zoom 1.
            double step = d * kPenSizeRate / view->Zoom();
            if (width > kPenSizeFast) step *= 2;
            brush->SetR(width + step);
            penSizeLastX = int(x);
            result |= muBrushSize;
        }
    }
    result |= MoveZoom(window, x, y);
    MoveRubberBands(window);
    return result;
}

// Without the system's brushSizeShow the cursor is left as it is, unless the pen size is being
// dragged. With it, the hand keys or a missing brush hide the outline. A press hides it as well,
// except during a pen-size drag or while the stamp's offset cue is wanted.
void CMangaEventMouse::ShowBrushOutline(CViewWindow* window) {
    const CMangaTool& tool = *m_parts.tool;
    CMangaViewBase* view = m_parts.view;
    if (!(m_parts.system && m_parts.system->brushSizeShow) && !penSizeDrag) return;
    const CMangaControl& control = *m_parts.control;
    const bool stampCue = tool.IsBrushStamp() && !stampOffsetPending && control.stampMode != 1;
    const bool outlined =
        tool.IsBrushBrush() || tool.IsBrushErase() || tool.IsBrushStamp() || owner->SelectPenActive();
    const CBrushInfo* brush = SizedBrush(*owner);
    if (m_parts.keyState->OnHandMove() || m_parts.keyState->OnHandRot() || !brush ||
        ((!outlined || pressed) && !penSizeDrag && !stampCue)) {
        view->UpdateBrushCursor(0);
        return;
    }
    // The cursor is sized in client pixels: a diameter of 20 at zoom 1.5 gives 30.
    view->UpdateBrushCursor(int(brush->Width(1.0) * view->Zoom()));
    view->DisplayBrushSize(window, owner->NoKeydown(), stampCue, control.stamp.stampOffsetX,
                           control.stamp.stampOffsetY);
}

int CMangaEventMouse::MoveRulerInput(CViewWindow* window, bool* done) {
    CMangaAlign* align = owner->Align();
    // Leaves done untouched, so the caller must have set it to false. Past this test it is true
    // unless the ruler kind has no case below, and then the default branch hands the move back to
    // the ordinary steps.
    if (!align->setting || !(owner->NoKeydown() || owner->EllipseKeyDown())) return 0;
    *done = true;
    switch (align->Brush()) {
    case AlignBrushPara: {
        // The ruler turns about the handle the view shows where its placing started.
        double a = std::atan2(imageY - align->paraY, imageX - align->paraX);
        // A parallel ruler has no forward or backward, so the angle is folded into the range above
        // -90 up to and including 90 degrees: 135 becomes -45 and -135 becomes 45. Exactly 90 is
        // turned to -90 here and back to 90 by the next line, so an upright ruler has a single
        // value.
        if (a >= std::numbers::pi / 2) a -= std::numbers::pi;
        if (a <= -std::numbers::pi / 2) a += std::numbers::pi;
        if (owner->KeyHeld(KeyCtrl)) {
            // Ctrl snaps to the nearest 15 degrees. Adding 360 keeps the sum positive, so that the
            // integer division rounds down for negative angles too, and the further 7 makes it
            // round to the nearest step: 52 gives 419 / 15 = 27, so 45; 53 gives 60; -8 gives -15.
            const int d = int(a * 180 / std::numbers::pi);
            a = (((d + 367) / 15) * 15 - 360) * std::numbers::pi / 180;
        }
        align->angle = a;
        Repaint(window);
        return 0;
    }
    case AlignBrushRadial:
    case AlignBrushCircle:
        align->centerX = int(imageX);
        align->centerY = int(imageY);
        Repaint(window);
        return 0;
    case AlignBrushVanish:
        Repaint(window);
        return 0;
    case AlignBrushCurve:
        if (pressSeen && owner->EllipseKeyDown()) owner->SetSnapCurveEllipse(false);
        Repaint(window);
        return 0;
    default:
        *done = false;
        return 0;
    }
}

// Returns true when a drag of the curve ruler used up the move. Moving the whole curve or one
// vertex adds this move's difference to the current points, whereas turning and scaling rebuild
// all points from curveSaved, so rounding does not build up over a long drag.
bool CMangaEventMouse::MoveCurveRuler(CViewWindow* window, double px, double py) {
    CMangaAlign* align = owner->Align();
    if (align->setting || align->Brush() != AlignBrushCurve) return false;
    auto& curve = align->curve;
    const CVector2d delta = PageDelta(clientX - px, clientY - py);
    if (align->curveDrag) {
        for (CVector2d& p : curve) p += delta;
    } else if (align->curveVertexDrag && align->curveVertexIndex >= 0 &&
               align->curveVertexIndex < int(curve.size())) {
        curve[size_t(align->curveVertexIndex)] += delta;
        Repaint(window);
        return true;
    } else if (align->curveRotateDrag || align->curveScaleDrag[0] || align->curveScaleDrag[1] ||
               align->curveScaleDrag[2]) {
        CVector2d c;
        // The pivot is the mean of the saved points, not of the current ones, so it stays put
        // while the curve changes. Only a rotation may use the fixed centre instead.
        for (const CVector2d& p : align->curveSaved) c += p;
        if (!align->curveSaved.empty()) c = c * (1.0 / double(align->curveSaved.size()));
        const bool rotating = align->curveRotateDrag;
        if (rotating && align->curveFixedCenter) c = align->curveCenter;
        const double pressDistance = (c - CVector2d(pressImageX, pressImageY)).Length();
        // The scale is the pointer's distance from the pivot over the distance at the press:
        // pressed at 100 and now at 150 gives 1.5. A press exactly on the pivot has no ratio and
        // keeps the size.
        const double s = pressDistance == 0 ? 1.0 : (c - CVector2d(imageX, imageY)).Length() / pressDistance;
        CVector2d scale(s, s), turn(1.0, 0.0);
        if (rotating) {
            double cx, cy;
            m_parts.view->ImageToClient(c.x, c.y, &cx, &cy);
            // The turn is summed from move to move, about the pivot in client pixels. Where atan2
            // wraps, the sum jumps by a full turn, which sine and cosine do not notice.
            align->curveRotateAngle += std::atan2(clientY - cy, clientX - cx) - std::atan2(py - cy, px - cx);
            turn = {std::cos(align->curveRotateAngle), std::sin(align->curveRotateAngle)};
            // A rotation drag also scales by the pointer's distance, unless Ctrl or curveKeepSize
            // holds the size.
            if (owner->KeyHeld(KeyCtrl) || align->curveKeepSize) scale = {1.0, 1.0};
        } else {
            // The right handle changes the width alone and the bottom handle the height alone; the
            // remaining one scales both.
            if (align->curveScaleDrag[CMangaAlign::CurveScaleRight]) scale.y = 1.0;
            if (align->curveScaleDrag[CMangaAlign::CurveScaleBottom]) scale.x = 1.0;
        }
        curve.resize(align->curveSaved.size());
        for (size_t i = 0; i < curve.size(); ++i) {
            const CVector2d d = align->curveSaved[i] - c;
            // The point is turned first and then scaled along the page axes. The order does no
            // harm, because a rotation scales both axes alike and a scale drag has no turn.
            const CVector2d r(d.x * turn.x - d.y * turn.y, d.x * turn.y + d.y * turn.x);
            curve[i] = c + CVector2d(r.x * scale.x, r.y * scale.y);
        }
    } else {
        return false;
    }
    m_parts.display->Drop();
    m_parts.view->UpdateViewSnapCurve(window);
    return true;
}

void CMangaEventMouse::PanView(double dx, double dy) {
    CMangaViewBase* view = m_parts.view;
    // The offset lies along the page's own axes: a turned or mirrored view turns the move back
    // into them, so the page follows the pointer on screen.
    const CVector2d shift = Turned({view->UseMirror() ? -dx : dx, dy}, view->Rot());
    // Unlike in PageDelta the move is not divided by the zoom, since the view's offset counts
    // pixels of screen size.
    view->SetView(view->OfsX() + shift.x, view->OfsY() + shift.y);
    m_parts.display->Drop();
}

void CMangaEventMouse::MoveView(CViewWindow* window, double px, double py, double dx, double dy) {
    CMangaViewBase* view = m_parts.view;
    const int mode = HandMode();
    if (mode == 1) {
        PanView(dx, dy);
        if (view->TransformMode()) {
            view->UpdateView(window);
        } else if (m_parts.system && m_parts.system->brushFeel) {
            CUpdateViewState state{true, false, false, true, true, true, {}};
            view->UpdateView(window, state);
        }
        view->CorrectScrollBar();
    } else if (mode == 2 && NTick() - rotResetTick > kRotationResetPause) {
        const int cx = view->ClientWidth() / 2, cy = view->ClientHeight() / 2;
        double a = std::atan2(clientY - cy, clientX - cx) - std::atan2(py - cy, px - cx);
        if (view->UseMirror()) a = -a;
        // fmod keeps the sign of its first operand, so a negative result is lifted by a full turn
        // to keep the angle from 0 up to 2 pi. A view at 0.1 with a sweep of 0.3 gives -0.2 and
        // ends at about 6.08.
        double r = std::fmod(view->Rot() - a, 2 * std::numbers::pi);
        if (r < 0) r += 2 * std::numbers::pi;
        view->OnSetRot(window, r, false);
        view->CorrectScrollBar();
    }
}

// Works on the active material of the active layer and does nothing without one. Moving comes
// before turning, and a grabbed handle is the last choice. Each material kind keeps its place
// differently: a bitmap in one point, a frame in two corners, the rest in their polygon points.
void CMangaEventMouse::MoveMaterial(CViewWindow* window, double px, double py, CVector2d delta) {
    CMangaEngine* page = owner->Page();
    CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    CMangaLayerOverlayData* m = layer ? layer->materials.materials.active_item() : nullptr;
    const CAnchorInfo& anchor = m_parts.anchor;
    if (!m || !(materialMove || materialRotate || anchor.materialDrag)) return;
    if (materialMove) {
        if (m->kind == MaterialBitmap) {
            m->x += delta.x;
            m->y += delta.y;
        } else if (m->kind == MaterialFrameRect) {
            m->x0 += delta.x, m->y0 += delta.y, m->x1 += delta.x, m->y1 += delta.y;
        } else {
            for (CVector2d& p : m->polygon) p += delta;
        }
    } else if (materialRotate) {
        const CVector2d c = m->GetCenterCoordinate();
        double cx, cy;
        m_parts.view->ImageToClient(c.x, c.y, &cx, &cy);
        double a = std::atan2(clientY - cy, clientX - cx) - std::atan2(py - cy, px - cx);
        // In a mirrored view a clockwise sweep on screen is anticlockwise on the page, so the sign
        // is turned round.
        if (m_parts.view->UseMirror()) a = -a;
        m->rot += a;
    } else {
        const int h = anchor.materialAnchor;
        if (m->kind == MaterialBitmap) {
            double mx = m->mulx, my = m->muly;
            m->GetMul(imageX, imageY, &mx, &my);
            // A handle for both directions gives both factors the mean of the two, which keeps
            // them equal: 1.2 and 1.6 become 1.4.
            if (CAnchorInfo::MaterialAnchorXY(h)) m->mulx = m->muly = (mx + my) / 2;
            if (CAnchorInfo::MaterialAnchorY(h)) m->muly = my;
            if (CAnchorInfo::MaterialAnchorX(h)) m->mulx = mx;
        } else if (m->kind == MaterialFrameRect) {
            // The frame's handles run clockwise from the top left corner: 0, 2, 4 and 6 are
            // corners and move two sides, while 1, 3, 5 and 7 are edge middles and move one.
            const bool left = h == 0 || h == 6 || h == 7, right = h >= 2 && h <= 4;
            const bool top = h <= 2, bottom = h >= 4 && h <= 6;
            if (left) m->x0 += delta.x;
            if (right) m->x1 += delta.x;
            if (top) m->y0 += delta.y;
            if (bottom) m->y1 += delta.y;
        } else if (!m->polygon.empty() && h >= 0) {
            const size_t n = m->polygon.size();
            // Handles below the point count are the vertices, and those from it upwards are the
            // edges, which carry both their ends. With four points, handle 1 moves point 1, and
            // handle 7 moves points 3 and 0.
            if (size_t(h) < n) {
                m->polygon[size_t(h)] += delta;
            } else {
                m->polygon[size_t(h) % n] += delta;
                m->polygon[(size_t(h) + 1) % n] += delta;
            }
        }
    }
    layer->materials.UpdateMoving(m_parts.view->Zoom());
    Repaint(window);
}

void CMangaEventMouse::MoveLayers(CViewWindow* window, CVector2d delta, double dx) {
    CMangaEngine* page = owner->Page();
    CMangaLayer* active = page ? page->ActiveLayer() : nullptr;
    if (!active) return;
    const CMangaTool& tool = *m_parts.tool;
    CMangaViewBase* view = m_parts.view;
    if (tool.IsMoveMove() && layerMovePending) {
        const int activeIndex = page->ActiveIndex();
        const bool folder = active->type == LayerFolder;
        for (int i = 0; i < page->LayerCount(); ++i) {
            CMangaLayer* layer = page->LayerAt(i);
            // Layers of the folder type take the offset whichever layer is active. An active
            // folder also carries the layers that belong to it; an ordinary active layer carries
            // itself, the selected layers and those linked to it. Group -1 means no group, so two
            // ungrouped layers do not count as linked.
            bool moves = layer->type == LayerFolder;
            const bool linked = active->group != -1 && layer->group == active->group;
            if (folder) {
                moves = moves || page->BelongFolder(i, active->id) || linked;
            } else {
                moves = moves || i == activeIndex || page->layers.selected(i) || linked ||
                        (active->group != -1 && page->LayerLinked(i, active->group));
            }
            if (moves) layer->AddMoving(delta.x, delta.y);
        }
    } else if (tool.IsMoveMove() && partMovePending) {
        view->AddMovePartOfs(delta.x, delta.y);
    }
    if (tool.IsMoveMove() && (layerMovePending || partMovePending)) {
        m_parts.display->Drop();
        view->UpdateViewFast(window);
        owner->SetCaptionOffset();
    }
    if (tool.IsMoveRot() && layerRotatePending && active->TypeVector()) {
        // The turn follows only the horizontal client move, 50 pixels to the right adding 0.5.
        // rotAccum must grow by the same amount, because a cancel takes back exactly that sum.
        active->AddRoting(dx / 100, rotCenterX, rotCenterY);
        rotAccum += dx / 100;
        m_parts.display->Drop();
        view->UpdateViewDirty(window);
    }
}

int CMangaEventMouse::MoveZoom(CViewWindow* window, double x, double y) {
    const int mode = m_parts.keyMode;
    if (!pressed || (mode != KeyModeZoomIn && mode != KeyModeZoomOut)) return 0;
    const CMangaSystem* system = m_parts.system;
    // Without system settings the drag is vertical and stepwise. The direction comes from the sign
    // of the distance, not from which of the two zoom keys is held.
    const bool horizontal = system && system->dragZoomDir == 1;
    const int d = horizontal ? int(x) - dragOriginX : int(y) - dragOriginY;
    CMangaViewBase* view = m_parts.view;
    bool changed = false;
    if (!system || system->dragZoomType == 0) {
        // The distance must exceed the threshold. From an origin of 200 a pointer at 260 does
        // nothing and 261 zooms in; the origin is then 261, and the next step in comes at 292.
        const int t = zoomStepped ? kStepNext : kStepFirst;
        CWaitCursor wait;
        if (d < -t) {
            view->OnZoomOut(window, int(pressClientX), int(pressClientY));
            changed = true;
        } else if (d > t) {
            view->OnZoomIn(window, int(pressClientX), int(pressClientY));
            changed = true;
        }
    } else {
        const int t = zoomStepped ? kContinuousNext : kContinuousFirst;
        if (std::abs(d) > t) {
            owner->OnDragZoom(window, int(pressImageX), int(pressImageY), int(pressClientX),
                              int(pressClientY), -d);
            changed = true;
        }
    }
    if (!changed) return 0;
    view->ResetMargin();
    m_parts.handCache = false;
    // The origin jumps to the pointer, so one move makes at most one step and any distance beyond
    // the threshold is not carried over.
    dragOriginX = int(x);
    dragOriginY = int(y);
    zoomStepped = true;
    return muScrollBar | muNaviView | muBrushSize;
}

void CMangaEventMouse::MoveRubberBands(CViewWindow* window) {
    const CMangaTool& tool = *m_parts.tool;
    CMangaEventDisplay& display = *m_parts.display;
    const bool show = !handRot && !penSizeDrag && !owner->KeyHeld(KeySpace);
    // Fill tools show their bands for any button, the other tools only for the left one.
    const bool live = pressed && (tool.IsFill() || button == ButtonLeft);
    const bool selectable = owner->Selectable(), editable = owner->Editable();
    const bool selectKeys = owner->SelectKeydown();
    const CMangaEngine* page = owner->Page();
    const CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    const bool vectorLayer = layer && layer->TypeVector();
    const bool anchorOp = m_parts.anchor.Operating() || m_parts.anchor.materialDrag;
    const int drawMode = int(m_parts.control->brushShape);
    const auto shapeCaption = [&] {
        if (selectMove)
            owner->SetCaptionOffset();
        else
            owner->SetCaptionRect();
    };
    // The path tool counts as a rectangle tool only when it drags a selection frame, that is when
    // no anchor or material is held and UseRM() is off.
    const bool rectTool = tool.IsFillRect() || tool.IsFillFrameRect() || tool.IsSelectRect() ||
                          (tool.IsPath() && !anchorOp && !m_parts.view->UseRM());
    if (live && selectable && selectKeys && rectTool) {
        // The caption below is set even when no rectangle is drawn, as for the path tool on a
        // layer that is not a vector layer.
        if (!(tool.IsPath() && !vectorLayer) && !tool.IsDiv() && show) display.DisplayRect(window);
        shapeCaption();
    }
    if (live && selectKeys && tool.IsDiv() && editable) display.DisplayLine(window);
    if (live && selectable && selectKeys && (tool.IsFillEllipse() || tool.IsSelectEllipse())) {
        if (show) display.DisplayEllipse(window);
        shapeCaption();
    }
    if (editable && tool.IsBrush() && !vectorLayer && show) {
        // The straight line is shown without a press, as a preview; the three shapes below need a
        // running drag.
        if (m_parts.keyMode == KeyModeStraightBrush) display.DisplayStraight(window);
        if (pressed && drawMode == CMangaControl::ShapeLine) display.DisplayLine(window);
        if (pressed && drawMode == CMangaControl::ShapeRectangle) display.DisplayRect(window);
        if (pressed && drawMode == CMangaControl::ShapeEllipse) display.DisplayEllipse(window);
    }
    // No press is needed here: the points are placed by separate clicks, so the polygon has to
    // follow the pointer between them.
    if (tool.UIPolygon(drawMode) && !m_parts.polygon.empty()) {
        if (show) display.DisplayPolygon(window, tool.IsBrush() && drawMode == CMangaControl::ShapePolygon);
        if (selectMove) owner->SetCaptionOffset();
    }
    if (tool.UICurve(drawMode) && editable && !m_parts.polygon.empty() && show) display.DisplayCurve(window);
    if (editable && selectMove && (tool.IsSelectWand() || tool.IsSelectPolygon())) {
        display.Restore(window);
        owner->SetCaptionOffset();
    }
    if (tool.IsSelectRope() && selectable && pressed && m_parts.keyState->OnSelectable()) {
        // Each move with the left button adds the snapped pointer, so the order of the points is
        // the path of the rope.
        if (button == ButtonLeft) m_parts.polygon.emplace_back(snapImageX, snapImageY);
        display.DisplayPolygon(window, false);
        if (selectMove) owner->SetCaptionOffset();
    }
    // Space counts as it was at the press, so pressing it in mid-drag does not end the gradient's
    // line.
    if (tool.IsGrad() && editable && pressed && !spaceAtPress && selectKeys && !vectorLayer) {
        display.DisplayLine(window);
        owner->SetCaptionRuler();
    }
    if (tool.IsViewRuler() && pressed && selectKeys) {
        display.DisplayLine(window);
        owner->SetCaptionRuler();
    }
    if (tool.IsViewSpoit() || (m_parts.keyMode == KeyModeSpoit && !tool.IsBrushStamp()))
        owner->SetCaptionColor();
}

// Reshapes a stroke or line object by one of its points. Every move starts from anchor.points,
// which is not changed here, and writes the result into the object, so the bend depends only on
// where the pointer is now and not on the way there.
void CMangaEventMouse::BendStrokeOrLine(CViewWindow* window) {
    const CAnchorInfo& anchor = m_parts.anchor;
    CMangaEngine* page = owner->Page();
    CMangaLayer* layer = page ? page->LayerAt(anchor.layerIndex) : nullptr;
    CMangaVector* object = layer ? layer->vectors.get(anchor.objectIndex) : nullptr;
    if (!object) return;
    const bool stroke = object->m_prop.m_type == VectorStroke;
    if (!stroke && object->m_prop.m_type != VectorLine) return;
    const std::vector<CVector2d>& q = anchor.points;
    const int n = int(q.size()), i = anchor.anchorIndex;
    if (n < 2 || i < 0 || i >= n) return;
    const bool snap = owner->Align()->Shape() != AlignShapeNone;
    const CVector2d target = snap ? CVector2d(snapImageX, snapImageY) : CVector2d(imageX, imageY);
    std::vector<CVector2d> out = q;
    if (i == 0 || i == n - 1) {
        // Dragging an end keeps the other end fixed, turns the whole line with the chord and
        // stretches it along the chord only. With ends (0, 0) and (100, 0) and a middle point (50,
        // 10), moving the end to (200, 0) gives a scale of 2 and a middle point of (100, 10).
        // Coinciding ends take scale 0 to avoid a division by zero.
        const CVector2d f = q[size_t(i == 0 ? n - 1 : 0)];
        const CVector2d m = q[size_t(i)];
        const double a0 = std::atan2(m.y - f.y, m.x - f.x);
        const double a1 = std::atan2(target.y - f.y, target.x - f.x);
        const double span = (m - f).Length();
        const double s = span == 0 ? 0.0 : (target - f).Length() / span;
        for (CVector2d& p : out) {
            const CVector2d local = Turned(p - f, -a0);
            p = f + Turned({local.x * s, local.y}, a1);
        }
    } else {
        const CVector2d d = target - q[size_t(i)];
        // Both ends are left out and stay where they are. The grabbed point moves by the full
        // distance and its neighbours by a weight that falls off along a sine: with point 4
        // grabbed, point 2 moves by sin(45 degrees), about 0.71 of it.
        for (int k = 1; k < n - 1; ++k) {
            double w = 1.0;
            if (k < i) w = std::sin(double(k) / i * std::numbers::pi / 2);
            if (k > i) w = std::sin((1.0 - double(k - i) / (n - i)) * std::numbers::pi / 2);
            out[size_t(k)] = q[size_t(k)] + d * w;
        }
    }
    if (stroke) {
        // Only x and y are written, so whatever else a stroke point holds is kept, and the loop
        // stops at the shorter of the two lists. A line has its vertices replaced as a whole.
        for (size_t k = 0; k < out.size() && k < object->m_point.size(); ++k) {
            object->m_point[k].x = out[k].x;
            object->m_point[k].y = out[k].y;
        }
    } else {
        object->m_vertex = out;
    }
    m_parts.display->Drop();
    m_parts.view->UpdateViewDirty(window);
}

} // namespace kiln
