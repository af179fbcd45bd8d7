// The release and the double click of the tool state machine, and the commit and cancel of the
// move tool's pending moves.
#include "core/base/tick.h"
#include "core/brush/stroke_point.h"
#include "core/control/anchor_hit.h"
#include "core/control/anchor_info.h"
#include "core/control/event_commands.h"
#include "core/control/manga_after.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_display.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/control/manga_view_base.h"
#include "core/control/progress_hooks.h"
#include "core/control/transform_hit.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_update.h"
#include "core/geometry/point_list.h"
#include "core/geometry/shape.h"

#include <cmath>

namespace kiln {

namespace {

// Ends a mouse gesture by turning the press point, the release point and the state gathered during
// the drag into commands. OnMouseUp settles the snapping curve first, leaves early if no press is
// active, then refreshes the release coordinates and hands over in turn to the shape, brush-shape,
// tool and zoom helpers. They share the gesture flags in this object and in m_parts, so those
// flags are reset after the helpers have read them. The int results are ORed sets of mu bits
// naming what the release touched. Layer, part and rotation moves can outlive a release as pending
// flags, which are later either committed or cancelled.
constexpr int kFillBits = muEdited | muObjectResize | muLayerView;
constexpr int kGradBits = muEdited | muCanvasResize | muObjectResize | muNaviView | muLayerView;
constexpr int kMoveCancelBits = muCanvasResize | muObjectResize | muNaviResize;
constexpr int kZoomBits = muScrollBar | muNaviView | muBrushSize;

// The dot pen's corner: the nearest whole pixel (halves away from zero) and its centre.
double DotCorner(double v) {
    // For example 10.3 gives 10.5, while 10.5 rounds up to 11 and gives 11.5.
    return std::round(v) + 0.5;
}

// (x, y) onto the horizontal or vertical through (ax, ay), whichever is nearer.
void OntoAxis(int ax, int ay, int& x, int& y) {
    // From (10, 10), the point (50, 20) is 40 across and 10 down, so y becomes 10 and the line is
    // horizontal. The comparison is strict, so an exact diagonal falls to the vertical.
    if (std::abs(x - ax) > std::abs(y - ay))
        y = ay;
    else
        x = ax;
}

} // namespace

// Clears the curve drag state even when no press is active, because that part runs before the test
// of pressed. The helpers' order matters: ReleaseShapes tests selectMove and the anchor's
// materialDrag, and ReleaseTools clears both.
int CMangaEventMouse::OnMouseUp(CViewWindow* window, TButtonType b, double x, double y, double pressure) {
    pressSeen = false;
    CMangaAlign* align = owner->Align();
    // Copied before the flag is cleared below, because ReleaseShapes needs it to keep a vertex
    // drag from also drawing a fill, selection or frame division.
    const bool vertexDrag = align->curveVertexDrag;
    if (align->curveDrag || align->curveRotateDrag || align->curveScaleDrag[0] || align->curveScaleDrag[1] ||
        align->curveScaleDrag[2]) {
        align->curveDrag = align->curveRotateDrag = false;
        align->curveScaleDrag = {};
        align->curveRotateAngle = 0.0;
        // The dragged curve becomes the saved one, which is what OnMouseDouble falls back to when
        // a new curve has too few points.
        align->curveSaved = align->curve;
        Repaint(window);
    }
    align->curveVertexDrag = false;
    align->curveVertexIndex = -1;
    // Read before the flag is reset, so that the ellipse branch below still knows the curve was a
    // temporary one.
    const bool ellipse = align->curveTemporary;
    align->curveTemporary = false;
    int result = 0;
    if (align->setting && owner->EllipseKeyDown() && align->Brush() == AlignBrushCurve) {
        // The conversion is accepted only if SetSnapCurveEllipse succeeds. It then leaves the
        // setting mode and saves the curve as closed; otherwise the curve stays in setting, though
        // the repaint and the muAlignControl bit follow in both cases.
        if (ellipse && owner->SetSnapCurveEllipse(true)) {
            align->setting = false;
            align->curveDrag = false;
            align->curveSaved = align->curve;
            align->curveClosed = align->curveSavedClosed = true;
            align->curveEditTick = NTick();
            align->curveFinished = {true, true};
        }
        Repaint(window);
        result = muAlignControl;
    }
    if (!pressed) {
        // A press that ended early (on an overlay, outside the window) starts no gesture; the
        // moves still pending from earlier drags stay, or their layers would keep offsets that
        // no commit or cancel reaches.
        const bool layerMove = layerMovePending, partMove = partMovePending, rotate = layerRotatePending;
        // The centre and the accumulated angle are kept along with the rotate flag, because
        // OnLayerMoveDone commits with that centre and CancelMoves needs both to turn the objects
        // back.
        const double centreX = rotCenterX, centreY = rotCenterY, turned = rotAccum;
        owner->InitStates(false);
        layerMovePending = layerMove, partMovePending = partMove, layerRotatePending = rotate;
        rotCenterX = centreX, rotCenterY = centreY, rotAccum = turned;
        return result;
    }
    // The release point has to be stored and located before the helpers run: they take the end of
    // the drag from these members, not from arguments, apart from ReleaseZoom, which gets x and y.
    clientX = x;
    clientY = y;
    Locate(x, y, &imageX, &imageY, &snapImageX, &snapImageY, &snapClientX, &snapClientY);
    const bool editable = owner->Editable();

    // When the pen road draws the brush, OnStylus closes the stroke on the sample whose pressure
    // drops to zero. The mouse release must then stay out of it, or the same stroke would be
    // closed from both roads.
    const bool penDraws = owner->HoveringWintab() && !owner->UseMouseMoveEvent();
    if (editable && m_parts.brush->drawing && !penDraws && BrushRoad()) {
        TStrokePoint p;
        // An altitude of -1 marks the right button, the same value OnMouseBrushDraw puts on its
        // samples, so the closing point agrees with the rest of the stroke.
        InitStrokePoint(p, imageX, imageY, pressure, b == ButtonRight ? -1.0 : 0.0, NTick());
        result |= owner->OnBrushClose(window, p);
    }
    result |= ReleaseShapes(window, b, vertexDrag);
    if (editable && m_parts.brush->ValidKeyState()) result |= ReleaseBrushShapes(window);
    result |= ReleaseTools(window, b);
    result |= ReleaseZoom(window, x, y);
    // The right button picks a colour only when it has no other work: no stroke is being drawn, no
    // points existed at the press and no polygon is being entered.
    if (m_parts.system && m_parts.system->rightSpoit && !m_parts.brush->drawing && !pointsAtPress &&
        m_parts.polygon.empty() && b == ButtonRight)
        result |= owner->DoSpoit(0, 0);
    if (zoomStepped && m_parts.system && m_parts.system->dragZoomType == 1) Repaint(window);

    // Operations end after the helpers, since ReleaseTools still reads movingVertex, transforming
    // and movingObject to decide what to finish.
    m_parts.anchor.EndOperation();
    m_parts.transform.EndOperation();
    if (m_parts.keys.NoKeydownRT()) owner->ClearKeyState(window);
    pressed = false;
    // Reset after ReleaseZoom, which tests this member to let the zoom tools step for the left
    // button alone.
    button = ButtonLeft;
    // A selection move ends with its gesture, whatever the tool became meanwhile.
    selectMove = false;
    m_parts.view->SetHighlightObject(-1, -1);
    zoomStepped = false;
    m_parts.keyDuringStroke = false;
    m_parts.display->Drop();
    return result;
}

// Finishes the tools that span a box or line from press to release: fills, rectangle and ellipse
// selections, the path tool's rubber band and the frame divider. A selection that is being moved
// is only restored on screen here; ReleaseTools commits the move afterwards.
int CMangaEventMouse::ReleaseShapes(CViewWindow* window, TButtonType b, bool vertexDrag) {
    const CMangaTool& tool = *m_parts.tool;
    const CMangaControl& control = *m_parts.control;
    const bool editable = owner->Editable(), selectable = owner->Selectable();
    const int op = owner->SelectOp();
    const double z = m_parts.view->Zoom();
    const bool rm = m_parts.view->UseRM();
    // Transparent drawing wins over the button, so a right-button fill uses the background colour
    // only when transparentColor is off.
    const TBpp32 colour = control.transparentColor ? TBpp32{}
                          : b == ButtonRight       ? control.ColorBG()
                                                   : control.Color();
    const bool aspect = tool.IsFill() ? control.fillAspect : control.selectAspect;
    const bool centre = tool.IsFill() ? control.fillCenter : control.selectCenter;
    // Selection tools answer to the left button alone, while fills accept the right one too, as
    // the colour choice above relies on.
    const bool buttonOk = !(tool.IsSelect() && b != ButtonLeft);
    // The casts drop the fraction, so a shift of 0.9 pixels either way still counts as a click,
    // while 1.0 on one axis makes it a drag.
    const bool click = int(clientX - pressClientX) == 0 && int(clientY - pressClientY) == 0;
    int result = 0;
    const bool rectTool = tool.IsFillRect() || tool.IsFillFrameRect() || tool.IsSelectRect();
    const bool ellipseTool = tool.IsFillEllipse() || tool.IsSelectEllipse();
    if ((rectTool || ellipseTool || (tool.IsPath() && !rm)) && !vertexDrag && buttonOk &&
        owner->SelectKeydown() && owner->RectEllipseEnabled()) {
        CWaitCursor wait;
        if (rectTool || ellipseTool) {
            double rx, ry, rw, rh, sw, sh;
            GetFillSelectRect(rx, ry, rw, rh, sw, sh, aspect, centre);
            // A fill needs an area in at least one of the two size pairs. A plain click with both
            // products zero runs no command and reports no bits.
            if (tool.IsFill() && editable && (rw * rh != 0 || sw * sh != 0)) {
                const auto entry = tool.IsFillRect()        ? &TEventCommands::fillRect
                                   : tool.IsFillFrameRect() ? &TEventCommands::fillFrameRect
                                                            : &TEventCommands::fillEllipse;
                RunEventCommand(entry, owner, rx, ry, rw, rh, sw, sh, colour, control.fillOpacity);
                Repaint(window);
                result |= kFillBits;
            } else if (tool.IsSelect() && selectable) {
                // A press that could have moved the selection but was released in place counts as
                // a click and runs the select command instead.
                if (click || !selectMove) {
                    const auto entry =
                        tool.IsSelectRect() ? &TEventCommands::selectRect : &TEventCommands::selectEllipse;
                    RunEventCommand(entry, owner, rx, ry, rw, rh, sw, sh, op);
                    Repaint(window);
                } else {
                    m_parts.display->Restore(window);
                }
            }
        } else {
            const CMangaEngine* page = owner->Page();
            const CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
            // The rubber band selects on vector layers only, and stands back when the gesture
            // already belonged to an anchor or a material.
            if (layer && layer->TypeVector() && selectable && !m_parts.anchor.Operating() &&
                !m_parts.anchor.materialDrag && !m_parts.anchor.undoPushed) {
                const int px = int(pressImageX), py = int(pressImageY), cx = int(imageX), cy = int(imageY);
                double sx, sy;
                m_parts.view->ImageToClient(px, py, &sx, &sy);
                // Subtracting wins when both key states hold; with neither, the value is 0.
                const int pathOp = m_parts.keyState->OnSelectSub()   ? 2
                                   : m_parts.keyState->OnSelectAdd() ? 1
                                                                     : 0;
                // The corner is converted to client pixels and the extent is scaled to match: from
                // page x 100 to 160 at zoom 0.5 the width is 30. It stays signed, so a drag to the
                // left gives a negative width.
                RunEventCommand(&TEventCommands::pathRect, owner, int(sx), int(sy), (cx - px) * z,
                                (cy - py) * z, pathOp);
                Repaint(window);
                result |= muEdited | muObjectResize;
            }
        }
    }
    if (tool.IsDiv() && !vertexDrag && buttonOk) {
        CWaitCursor wait;
        const int x0 = int(pressImageX), y0 = int(pressImageY);
        int x1 = int(imageX), y1 = int(imageY);
        // The divider is held to an axis unless Shift is down, the reverse of the gradient tool,
        // where Shift is what holds it.
        if (!owner->KeyHeld(KeyShift)) OntoAxis(x0, y0, x1, y1);
        RunEventCommand(&TEventCommands::divFrame, owner, x0, y0, x1, y1, owner->KeyHeld(KeyCtrl));
        Repaint(window);
        result |= muEdited | muObjectResize | muNaviResize | muLayerView;
    }
    return result;
}

// Commits a line, rectangle or ellipse drawn with the brush by building its outline in page pixels
// and passing it to fillBrush. It returns 0, so these shapes add no bits to the release.
int CMangaEventMouse::ReleaseBrushShapes(CViewWindow* window) {
    const CMangaTool& tool = *m_parts.tool;
    const int64_t mode = m_parts.control->brushShape;
    const double rot = m_parts.view->Rot();
    if ((tool.IsBrush() && mode == CMangaControl::ShapeLine) || tool.IsExt(0)) {
        CWaitCursor wait;
        const TEventPoints points{{pressImageX, pressImageY}, {imageX, imageY}};
        RunEventCommand(&TEventCommands::fillBrush, owner, points, false, true);
        Repaint(window);
    } else if (tool.IsBrush() && mode == CMangaControl::ShapeRectangle) {
        double x, y, w, h;
        GetBrushRect(x, y, w, h);
        double x1 = x + w, y1 = y + h;
        if (tool.IsBrushDot()) {
            // The width and height can be negative after a drag up or left. The corners are put in
            // order first so that x1 and y1 are the far ones when dotSize is taken off below.
            if (x1 < x) std::swap(x, x1);
            if (y1 < y) std::swap(y, y1);
            x = DotCorner(x), y = DotCorner(y), x1 = DotCorner(x1), y1 = DotCorner(y1);
            // With a dot size of 3, edges at 10.2 and 18.3 become 10.5 and 18.5, and the far one
            // then moves in to 15.5. A box that has collapsed to a line or a point keeps its
            // corners, as there is no far side to pull in.
            if (x1 != x && y1 != y) {
                x1 -= m_parts.control->dotSize;
                y1 -= m_parts.control->dotSize;
            }
        }
        // The first corner is repeated at the end, so the outline closes without a separate flag.
        TEventPoints path{{x, y}, {x1, y}, {x1, y1}, {x, y1}, {x, y}};
        // Turning about the box's own centre, taken after the dot adjustment, keeps the shape
        // where it was dragged.
        if (rot != 0.0) Rotate(path, (x + x1) / 2, (y + y1) / 2, rot);
        CWaitCursor wait;
        RunEventCommand(&TEventCommands::fillBrush, owner, path, false, false);
        Repaint(window);
    } else if (tool.IsBrush() && mode == CMangaControl::ShapeEllipse) {
        double x, y, w, h;
        GetBrushRect(x, y, w, h);
        CShape shape;
        // Halving the signed width and height gives the right centre whichever way the drag went.
        shape.Ellipse(x + w / 2, y + h / 2, w, h, rot);
        shape.CloseVertex();
        CWaitCursor wait;
        RunEventCommand(&TEventCommands::fillBrush, owner, shape.vertex, false, false);
        Repaint(window);
    }
    return 0;
}

// Finishes the remaining tools and drags. The blocks are independent tests, not one chain, so a
// single release can pass through several of them, for example a tool's own block and then the
// hand or pen-size one.
int CMangaEventMouse::ReleaseTools(CViewWindow* window, TButtonType b) {
    const CMangaTool& tool = *m_parts.tool;
    const CMangaControl& control = *m_parts.control;
    const bool editable = owner->Editable(), selectable = owner->Selectable();
    const bool keysSelect = m_parts.keyState->OnSelectable();
    const int op = owner->SelectOp();
    CMangaViewBase* view = m_parts.view;
    int result = 0;
    if (selectable && tool.IsSelectRope()) result |= owner->FinishPolygon(window);
    // The wand works from the press point, so a small slip before the release does not change
    // which pixel is taken. It is skipped when the press began a selection move.
    if (selectable && tool.IsSelectWand() && keysSelect && !spaceAtPress && b == ButtonLeft && !selectMove) {
        CWaitCursor wait;
        RunEventCommand(&TEventCommands::selectWand, owner, int(pressImageX), int(pressImageY), op,
                        int(control.wandExtend), MangaCallback());
        result |= muCanvasResize | muNaviResize;
    }
    if (selectable && tool.IsSelect() && selectMove) {
        // The offset is rounded to whole pixels with halves going up: 2.5 becomes 3 and -2.5
        // becomes -2. A drag that rounds to 0 on both axes runs no command.
        const int dx = int(std::floor(owner->SelectMoveX() + 0.5));
        const int dy = int(std::floor(owner->SelectMoveY() + 0.5));
        if (dx != 0 || dy != 0) {
            RunEventCommand(&TEventCommands::selectMove, owner, dx, dy);
            Repaint(window);
        }
        selectMove = false;
    }
    if (view->TransformMode()) {
        CWaitCursor wait;
        m_parts.display->Drop();
        view->UpdateViewDirty(window);
    }
    const int drawMode = int(control.brushShape);
    // Each left release adds one point, the snapped position rounded to a whole page pixel, so
    // 12.6 is stored as 13. The shape stays open until FinishPolygon, which OnMouseDouble calls.
    if ((tool.UIPolygon(drawMode) || tool.UICurve(drawMode)) && editable && keysSelect && b == ButtonLeft)
        m_parts.polygonAux.emplace_back(double(int(snapImageX + 0.5)), double(int(snapImageY + 0.5)));
    if (tool.IsViewRuler() && pressed) Repaint(window);
    if (tool.IsGrad()) {
        if (editable && pressed && owner->SelectKeydown() && !spaceAtPress) {
            const int x0 = int(pressSnapImageX), y0 = int(pressSnapImageY);
            int x1 = int(snapImageX), y1 = int(snapImageY);
            if (owner->KeyHeld(KeyShift)) OntoAxis(x0, y0, x1, y1);
            // Cleared before the command starts, so code that reads pressed while the command or
            // its callback runs no longer sees an active gesture.
            pressed = false;
            const auto entry =
                control.gradColor == 3 ? &TEventCommands::fillGrad2 : &TEventCommands::fillGrad;
            RunEventCommand(entry, owner, x0, y0, x1, y1, MangaCallback());
            Repaint(window);
        }
        // Reported on every release of the gradient tool, even when the conditions above kept the
        // fill from running.
        result |= kGradBits;
    }
    if (editable && tool.IsFillBucket() && !spaceAtPress && keysSelect && b == ButtonLeft) {
        const TBpp32 colour = control.transparentColor ? TBpp32{} : control.Color();
        RunEventCommand(&TEventCommands::fillBucket, owner, int(pressImageX), int(pressImageY), colour,
                        MangaCallback());
        Repaint(window);
        result |= muNaviResize | muObjectView | muLayerView;
    }
    if (HandMode() != 0) {
        // The closing update waits while a key is still held, but the navigator bit is reported
        // either way.
        if (owner->NoKeydown()) owner->EndHandUpdate(window);
        result |= muNaviView;
    }
    // A key pressed mid-stroke (Space above all) redrew the view from the page while the stroke
    // was still only on screen: the closed stroke is shown whole only by a full redraw.
    if (m_parts.keyDuringStroke) owner->EndHandUpdate(window);
    if (penSizeDrag) {
        penSizeDrag = false;
        // A press and release that never changed the size puts the brush back to its registered
        // size; a real drag keeps the new one. The brush is chosen by tool, and BrushNormal may
        // give none.
        if (!penSizeChanged) {
            CBrushInfo* brush = tool.IsBrushErase()   ? &m_parts.control->eraser
                                : tool.IsBrushStamp() ? &m_parts.control->stamp
                                                      : m_parts.control->BrushNormal();
            if (brush) brush->SetR(brush->registeredSize);
        }
        Repaint(window);
        result |= muBrushList | muBrushSize;
    }
    const CMangaEngine* page = owner->Page();
    CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    if (editable && tool.IsMove()) {
        // With moveUndo off, a move of a raster layer is only redrawn and its pending flags stay
        // set, so several drags can add up before a commit or cancel. Vector layers, and the case
        // of no active layer, go to OnLayerMoveDone at once.
        if (!control.moveUndo && layer && !layer->TypeVector())
            Repaint(window);
        else
            result |= OnLayerMoveDone();
    }
    CAnchorInfo& anchor = m_parts.anchor;
    if (anchor.movingVertex || anchor.transforming) {
        // The active index may name no object, so it is checked before VectorEdit uses it.
        if (layer && layer->vectors.valid(layer->vectors.active())) {
            CMangaAfter::VectorEdit(view, layer, layer->vectors.active());
            view->SetHighlightObject(-1, -1);
            Repaint(window);
            result |= muNaviView | muObjectView | muLayerView;
        }
        // The anchor hit is computed again at the release point, since the edit may have changed
        // what lies under the pointer.
        OnAnchor(owner, int(clientX), int(clientY), &anchor);
    }
    if (anchor.movingObject) {
        CWaitCursor wait;
        result |= RunEventCommand(&TEventCommands::layerMove, owner, true);
        OnAnchor(owner, int(clientX), int(clientY), &anchor);
    }
    if (view->TransformMode()) OnTransform(owner, int(clientX), int(clientY), &m_parts.transform, false);
    CMangaLayerOverlayData* material = layer ? layer->materials.materials.active_item() : nullptr;
    if (materialMove || materialRotate || anchor.materialDrag) {
        if (material) {
            material->Align();
            layer->materials.Update();
        }
        // A drag through the anchor marks the page as edited here; materialMove and materialRotate
        // on their own just align, update and repaint.
        if (anchor.materialDrag) {
            anchor.materialDrag = false;
            if (CMangaEngine* edited = owner->Page()) edited->Edit();
        }
        materialMove = materialRotate = false;
        Repaint(window);
        result |= muNaviResize;
    }
    return result;
}

// Applies one zoom step for a click. The held-key modes come first and zoom at the pointer; the
// zoom tools need the left button, no key down and no transform in progress. A gesture that has
// already stepped the zoom adds nothing.
int CMangaEventMouse::ReleaseZoom(CViewWindow* window, double x, double y) {
    if (zoomStepped) return 0;
    CMangaViewBase* view = m_parts.view;
    const CMangaTool& tool = *m_parts.tool;
    const int mode = m_parts.keyMode;
    bool stepped = false;
    if (mode == KeyModeZoomOut || mode == KeyModeZoomIn) {
        CWaitCursor wait;
        if (mode == KeyModeZoomOut)
            view->OnZoomOut(window, int(x), int(y));
        else
            view->OnZoomIn(window, int(x), int(y));
        m_parts.handCache = false;
        stepped = true;
    } else if ((tool.IsViewZoomIn() || tool.IsViewZoomOut()) && button == ButtonLeft && owner->NoKeydown() &&
               !view->TransformMode()) {
        CWaitCursor wait;
        if (tool.IsViewZoomIn())
            view->OnZoomIn(window);
        else
            view->OnZoomOut(window);
        stepped = true;
    }
    if (!stepped) return 0;
    view->ResetMargin();
    // The zoom changes the view under the pointer, so the drag origin restarts at the release
    // point.
    dragOriginX = int(x);
    dragOriginY = int(y);
    return kZoomBits;
}

// Closes whatever is entered point by point: polygons, curves and the snapping curve. With the
// lasso it clears the selection, and with the rotation tools it resets the view's angle to 0.
int CMangaEventMouse::OnMouseDouble(CViewWindow* window) {
    afterDouble = true;
    const CMangaTool& tool = *m_parts.tool;
    const int drawMode = int(m_parts.control->brushShape);
    const bool keysSelect = m_parts.keyState->OnSelectable();
    int result = 0;
    // Runs before the snapping curve is handled, as this assignment replaces result while the
    // later steps OR into it.
    if ((tool.UIPolygon(drawMode) || tool.UICurve(drawMode)) && keysSelect)
        result = owner->FinishPolygon(window);
    CMangaAlign* align = owner->Align();
    if (align->setting && owner->NoKeydown() && align->Brush() == AlignBrushCurve &&
        !owner->KeyHeld(KeyCtrl)) {
        align->setting = false;
        align->curveDrag = false;
        // Two points or fewer do not make a curve, so the previous saved curve and its closed
        // state come back. From three points on, the new curve becomes the saved one.
        if (align->curve.size() < 3) {
            align->curve = align->curveSaved;
            align->curveClosed = align->curveSavedClosed;
        } else {
            align->curveSaved = align->curve;
            align->curveSavedClosed = align->curveClosed;
            align->curveEditTick = NTick();
            align->curveFinished = {false, false};
        }
        Repaint(window);
        result |= muAlignControl;
    }
    CMangaViewBase* view = m_parts.view;
    if (tool.IsSelectRope() && keysSelect && !view->TransformMode()) {
        // Both point lists are emptied before the command, so no half-entered lasso remains once
        // the selection is cleared.
        m_parts.polygon.clear();
        m_parts.polygonAux.clear();
        RunEventCommand(&TEventCommands::selectClear, owner);
        Repaint(window);
    }
    if (tool.IsViewRot() || handRot || (tool.IsViewMove() && owner->KeyHeld(KeyShift))) {
        CWaitCursor wait;
        view->OnSetRot(window, 0.0, true);
        view->CorrectScrollBar();
        owner->EndHandUpdate(window);
        rotResetTick = NTick();
        result |= muNaviView;
    }
    return result;
}

// Commits the pending moves, each with its own command. A move whose command is not set is
// cancelled first: the flags are cleared at the end regardless, and its offset would otherwise
// stay with nothing left to commit or undo it.
int CMangaEventMouse::OnLayerMoveDone() {
    const TEventCommands& commands = EventCommands();
    int result =
        CancelMoves(layerMovePending && !commands.layerMove, partMovePending && !commands.layerMovePart,
                    layerRotatePending && !commands.layerRotate);
    // CancelMoves has already cleared the flags it handled, so what is still set here has a
    // command to run.
    if (layerMovePending || partMovePending || layerRotatePending) {
        CWaitCursor wait;
        if (layerMovePending) result |= RunEventCommand(&TEventCommands::layerMove, owner, true);
        if (partMovePending) result |= RunEventCommand(&TEventCommands::layerMovePart, owner);
        if (layerRotatePending)
            result |= RunEventCommand(&TEventCommands::layerRotate, owner, rotCenterX, rotCenterY);
    }
    layerMovePending = partMovePending = layerRotatePending = false;
    rotAccum = 0.0;
    return result;
}

int CMangaEventMouse::OnLayerMoveCancel() {
    return CancelMoves(layerMovePending, partMovePending, layerRotatePending);
}

// Takes back just the moves asked for, so OnLayerMoveDone can cancel one kind and still commit the
// others. Without a page, layer offsets and rotation cannot be undone, but their flags are dropped
// all the same.
int CMangaEventMouse::CancelMoves(bool layerMove, bool partMove, bool rotate) {
    int result = 0;
    CMangaEngine* page = owner->Page();
    if (layerMove && page) {
        // Every layer's offset is zeroed, not just the active one's, so the cancel does not depend
        // on which layers were being moved.
        for (int i = 0; i < page->LayerCount(); ++i) page->LayerAt(i)->SetMoving(0.0, 0.0);
        result = kMoveCancelBits;
    }
    if (partMove) {
        m_parts.view->CancelMovePart();
        result = kMoveCancelBits;
    }
    // The turn the drag gave the selected objects goes back with the cancel, so that nothing
    // is left turned that no record knows of.
    if (rotate && rotAccum != 0.0 && page)
        if (CMangaLayer* layer = page->ActiveLayer(); layer && layer->TypeVector())
            layer->AddRoting(-rotAccum, rotCenterX, rotCenterY);
    if (layerMove) layerMovePending = false;
    if (partMove) partMovePending = false;
    if (rotate) {
        layerRotatePending = false;
        // The angle is zeroed together with the flag; if it stayed, a second cancel would turn the
        // objects back twice.
        rotAccum = 0.0;
    }
    return result;
}

} // namespace kiln
