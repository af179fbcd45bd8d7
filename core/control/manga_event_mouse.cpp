/*
 * Turns a button press in the document window into the start of a stroke, a view pan or rotation,
 * a ruler edit, a drag of an anchor, material, layer or selection, or a new polygon point.
 * OnMouseDown stores the press in client, image and snapped coordinates, and the Press helpers
 * read these stored values, so Locate has to come first. Ruler input and the curve handles may end
 * the press early; the later steps build on one another through flags kept here and in the shared
 * anchor and transform state. The returned mu flags are gathered from the steps with a bitwise or.
 */
#include "core/control/manga_event_mouse.h"

#include "core/base/key_state.h"
#include "core/base/tick.h"
#include "core/brush/stroke_point.h"
#include "core/control/anchor_hit.h"
#include "core/control/brush_ruler_snap.h"
#include "core/control/event_commands.h"
#include "core/control/floating_transform.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_display.h"
#include "core/control/manga_snap_image.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/control/manga_view_base.h"
#include "core/control/transform_hit.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_update.h"

#include <cmath>

namespace kiln {

namespace {

// Brush path points closer than this to the last one (client pixels) are averaged with it.
constexpr double kSmoothReach = 3.0;
// From this zoom on, whole-pixel jitter no longer shows and nothing is averaged.
constexpr double kSmoothZoom = 2.0;

} // namespace

// Resets the press itself, the double-click memory and the stamp source. The pending drags belong
// to ClearStates, so neither call replaces the other.
void CMangaEventMouse::InitStates(bool) {
    afterDouble = false;
    rotAccum = 0.0;
    pressSeen = false;
    pressed = false;
    button = ButtonLeft;
    selectMove = false;
    stampSourceSet = false;
}

// Ends every pending layer, material, pen-size and hand drag, but leaves pressed, button and the
// stored positions alone.
void CMangaEventMouse::ClearStates(bool) {
    layerMovePending = partMovePending = layerRotatePending = false;
    rotCenterX = rotCenterY = 0.0;
    materialMove = materialRotate = false;
    penSizeDrag = penSizeChanged = false;
    handMove = handRot = false;
}

bool CMangaEventMouse::ObjectMoving() const {
    return layerMovePending || m_parts.anchor.movingObject;
}

// Gives 0 for no hand action, 1 for panning and 2 for rotating. A selection move or a held Ctrl
// rules both out. The held-key modes are tested before the tools, so they still work while a
// transform is open, whereas the view tools then give 0. Each nonzero answer needs pressed, so it
// is meaningful only after OnMouseDown has set that.
int CMangaEventMouse::HandMode() const {
    if (selectMove || owner->KeyHeld(KeyCtrl)) return 0;
    const int mode = m_parts.keyMode;
    if (handMove && mode == KeyModeHandMove && pressed) return 1;
    if (handRot && mode == KeyModeHandRot && pressed) return 2;
    const bool transforming = m_parts.view->TransformMode();
    if (m_parts.tool->IsViewMove() && pressed) return transforming ? 0 : owner->KeyHeld(KeyShift) ? 2 : 1;
    if (m_parts.tool->IsViewRot() && pressed) return transforming ? 0 : 2;
    return 0;
}

void CMangaEventMouse::Repaint(CViewWindow* window) {
    // Dropping is enough here, without Restore, because the update that follows redraws the window
    // anyway.
    m_parts.display->Drop();
    m_parts.view->UpdateView(window);
}

// Converts a client point to the image, snaps it there, and converts the snapped point back to
// client pixels. The snapped outputs start as the plain image point, so they hold a usable value
// even when no snapping applies.
void CMangaEventMouse::Locate(double x, double y, double* ix, double* iy, double* sx, double* sy, double* scx,
                              double* scy) const {
    m_parts.view->ClientToImage(x, y, ix, iy);
    *sx = *ix;
    *sy = *iy;
    const CMangaEngine* page = owner->Page();
    MangaSnapImage(owner->Align(), &m_parts.system->grid, page ? page->Dpi() : 0, *ix, *iy, sx, sy);
    m_parts.view->ImageToClient(*sx, *sy, scx, scy);
}

// True when the press should run as a freehand stroke: the selection pen qualifies whatever the
// brush shape, a brush tool only with the freehand shape.
bool CMangaEventMouse::BrushRoad() const {
    if (owner->SelectPenActive()) return true;
    return m_parts.tool->IsBrush() && m_parts.control->brushShape == CMangaControl::ShapeFreehand;
}

// Averages a path point with its predecessors when it lies within 3 client pixels of the last one
// and the zoom is below 2. The array smooth holds the last point, then the one before it. With
// last x 10 and new x 12, the mouse-move path gives 11; the other path, with 8 before that, gives
// (10 + 8 + 12) / 3 = 10.
void CMangaEventMouse::Smooth(double* x, double* y) {
    // The mouse-move path needs one earlier stroke point, the other path two, since it averages
    // three positions.
    const int n = m_parts.control->stroke.Count();
    const bool mouseRoad = owner->UseMouseMoveEvent();
    const bool near = std::hypot(*x - smooth[0], *y - smooth[1]) <= kSmoothReach;
    if (near && m_parts.view->Zoom() < kSmoothZoom) {
        if (mouseRoad && n >= 1) {
            *x = (smooth[0] + *x) / 2;
            *y = (smooth[1] + *y) / 2;
        } else if (!mouseRoad && n > 1) {
            *x = (smooth[0] + smooth[2] + *x) / 3;
            *y = (smooth[1] + smooth[3] + *y) / 3;
        }
    }
    // The averaged point is what gets remembered, so the next distance and average are measured
    // from the smoothed path and not from the raw input.
    smooth = {*x, *y, smooth[0], smooth[1]};
}

// Steps run in a fixed order: position, ruler input, curve handles, then the tool actions. The
// early returns come before pressed is set, so a press they consume starts no stroke or drag.
int CMangaEventMouse::OnMouseDown(CViewWindow* window, TButtonType b, double x, double y, double pressure) {
    pressSeen = true;
    // Recorded ahead of the bounds test, so these describe the latest press even when it is
    // refused.
    pointsAtPress = !m_parts.polygon.empty();
    spaceAtPress = owner->KeyHeld(KeySpace);
    CMangaViewBase* view = m_parts.view;
    // Width and height are exclusive: in a view 800 pixels wide, x = 799 is accepted and x = 800
    // is not.
    if (x < 0 || y < 0 || x >= view->ClientWidth() || y >= view->ClientHeight()) return 0;
    if (view->OverlayAt(x, y)) return 0;
    pressClientX = clientX = x;
    pressClientY = clientY = y;
    Locate(x, y, &pressImageX, &pressImageY, &pressSnapImageX, &pressSnapImageY, &pressSnapClientX,
           &pressSnapClientY);
    // The running position starts out equal to the press position; code that compares the two sees
    // no movement yet.
    imageX = pressImageX;
    imageY = pressImageY;
    snapImageX = pressSnapImageX;
    snapImageY = pressSnapImageY;
    snapClientX = pressSnapClientX;
    snapClientY = pressSnapClientY;
    CMangaAlign* align = owner->Align();
    align->pointerX = imageX;
    align->pointerY = imageY;
    const CMangaTool& tool = *m_parts.tool;
    const int drawMode = int(m_parts.control->brushShape);
    if (owner->BasePointBrush()) {
        // Ctrl alone places the base point of a script brush that reads one.
        view->SetBrushPointShown(tool.IsBrushBrush());
        // Marks the base point at the unsnapped image position. The press is not consumed and goes
        // on through the steps below.
        if (tool.IsBrushBrush() && owner->EllipseKeyDown() && !view->TransformMode()) {
            align->marks[0] = imageX;
            align->marks[1] = imageY;
            Repaint(window);
        }
    }
    if (!view->TransformMode()) {
        owner->SetCaptionDefault();
        owner->SetCaptionTemporary();
    }
    // The flag is used up by this one press whatever the tool is. For polygon and curve tools the
    // press ends here, otherwise it would become the first point of a new figure.
    if (afterDouble) {
        // The double click already finished the figure.
        afterDouble = false;
        if ((tool.UIPolygon(drawMode) || tool.UICurve(drawMode)) && m_parts.keyState->OnSelectable())
            return 0;
    }
    // With other keys held, such as Space, the press falls through, so the view can still be
    // panned while a ruler is being set. The button is stored first because PressRulerInput reads
    // it.
    if (align->setting && (owner->NoKeydown() || owner->EllipseKeyDown())) {
        button = b;
        return PressRulerInput(window);
    }
    int result = 0;
    if (PressCurveHandles(window, &result)) return result;

    pressed = true;
    button = b;
    // Read into a local because the move step below may change the active layer and then has to
    // ask again.
    bool editable = owner->Editable();
    const bool selectable = owner->Selectable();
    pressTick = NTick();
    // Distance from the ruler centre, cut to whole pixels: a press 3 across and 4 down from it
    // gives 5.
    align->radius = int(std::hypot(pressImageX - align->centerX, pressImageY - align->centerY));
    // HandMode answers 0 until pressed is set, so this cannot move above that assignment.
    if (HandMode() != 0 && !view->TransformMode()) owner->CreateHandCache(window);

    if (tool.IsBrush() || owner->SelectPenActive()) {
        // Both remembered points start at the press, so Smooth never mixes in the end of the
        // previous stroke.
        smooth = {x, y, x, y};
        if (BrushRoad()) owner->OnMouseBrushDraw(window, b, x, y, pressure);
        if (m_parts.keyMode == KeyModePenSize && !tool.IsBrushDot()) {
            penSizeDrag = true;
            penSizeChanged = false;
            penSizeLastX = int(x);
            owner->SetCaptionDefault();
        }
    }
    if (m_parts.keyMode == KeyModeActive && selectable) result |= owner->SetLayerActive();
    if (editable && tool.IsBrushStamp()) {
        // The stamp needs two presses. The first, in the stamp-get mode, fixes the source; the
        // next one without keys fixes the target and with it the offset. Source (100, 80) and
        // target (130, 90) give (-30, -10). Clearing stampOffsetPending keeps that offset for
        // later presses.
        if (m_parts.keyMode == KeyModeStampGet) {
            stampSourceX = int(pressImageX);
            stampSourceY = int(pressImageY);
            stampSourceSet = stampOffsetPending = true;
            result |= muToolbar;
        } else if (owner->NoKeydown() && stampOffsetPending) {
            stampTargetX = int(pressImageX);
            stampTargetY = int(pressImageY);
            stampOffsetPending = false;
            m_parts.control->stamp.stampOffsetX = stampSourceX - stampTargetX;
            m_parts.control->stamp.stampOffsetY = stampSourceY - stampTargetY;
        }
    }
    // Fills a segment from the stored end point to the press, and the press then becomes the start
    // of the next segment, so repeated presses make a connected line.
    if (editable && tool.IsBrush() && m_parts.keyMode == KeyModeStraightBrush && !align->setting) {
        CWaitCursor wait;
        const TEventPoints points{{straightX, straightY}, {pressImageX, pressImageY}};
        RunEventCommand(&TEventCommands::fillBrush, owner, points, false, true);
        Repaint(window);
        straightX = pressImageX;
        straightY = pressImageY;
    }

    CAnchorInfo& anchor = m_parts.anchor;
    if (anchor.object && !owner->KeyHeld(KeySpace)) anchor.movingObject = true;
    int textLayer = -1;
    // Makes the text layer under the pointer active, so the object drag that follows acts on that
    // layer.
    if (owner->CanEditTextLayer(&textLayer)) {
        anchor.movingObject = true;
        owner->Page()->SetActive(textLayer);
        result |= muLayerView | muObjectView | muCanvasView;
    }
    PressVertex(window);
    result |= PressMaterial(window);
    if (view->TransformMode()) {
        CTransformInfo& info = m_parts.transform;
        // The hit code chooses exactly one kind of drag: 0 is a handle, 1 the inside, 2 the
        // rotation area; other values start none.
        const int hit = OnTransform(owner, int(x), int(y), &info, true);
        info.rotate = hit == 2;
        info.move = hit == 1;
        info.handleDrag = hit == 0;
        TFloatingTransform t;
        // Ctrl on a handle turns a rotate-and-zoom transform into a free one before the drag
        // begins; other types stay as they are.
        if (hit == 0 && owner->KeyHeld(KeyCtrl) && view->GetFloatingTransform(t) &&
            t.type == TFloatingTransform::RotZoom) {
            t.type = TFloatingTransform::Free;
            view->SetFloatingTransform(t);
            Repaint(window);
        }
    }
    int textObjectLayer = -1, textObject = -1;
    if (owner->CanEditTextVector(&textObjectLayer, &textObject, true)) {
        CMangaLayer* layer = owner->Page()->ActiveLayer();
        // The old selection is cleared first, leaving the pressed text object as the only selected
        // one.
        layer->vectors.clear_selection();
        layer->vectors.set_active(textObject);
        layer->vectors.set_selected(textObject, true);
        anchor.movingObject = true;
        result |= muObjectResize | muCanvasView | muLayerResize;
    }
    dragOriginX = int(x);
    dragOriginY = int(y);
    if (owner->CursorIsInsideCanvas() && b == ButtonLeft &&
        ((tool.IsViewSpoit() && owner->NoKeydown()) ||
         (!tool.IsBrushStamp() && m_parts.keyMode == KeyModeSpoit)))
        result |= owner->DoSpoit(0, 0);
    // With moveActive the press first activates a layer. Editability is asked again afterwards,
    // since it may differ for the new layer and PressMove depends on it.
    if (tool.IsMove() && m_parts.keyState->OnSelectable() && m_parts.control->moveActive &&
        owner->Selectable()) {
        result |= owner->SetLayerActive();
        editable = owner->Editable();
    }
    if (editable) PressMove(window);
    // A press on selected pixels moves the selection only while no polygon point is placed;
    // otherwise it would interrupt a figure being drawn.
    if (owner->Selectable() && tool.IsSelect() && owner->NoKeydown() && b == ButtonLeft &&
        !owner->SelectPenActive() && owner->SelectPixelExists() && m_parts.polygon.empty()) {
        selectMove = true;
        owner->SetCaptionOffset();
    }
    // Has to come after selectMove is decided, because that flag stops the press from also placing
    // a first point.
    PressPolygonPoint(window);
    return result;
}

// One press of ruler setup, in unsnapped image coordinates. Curves take points until setup is
// ended elsewhere, vanishing points end it themselves at the fourth, and other rulers end it with
// this single press.
int CMangaEventMouse::PressRulerInput(CViewWindow* window) {
    CMangaAlign* align = owner->Align();
    const CVector2d p(imageX, imageY);
    switch (align->Brush()) {
    case AlignBrushCurve:
        if (owner->EllipseKeyDown()) {
            // Only marks the curve; no point is added by this press, and the next key release
            // clears the curve.
            align->curveTemporary = true;
        } else if (button == ButtonRight) {
            if (!align->curve.empty()) align->curve.pop_back();
        } else if (button == ButtonLeft) {
            align->curve.push_back(p);
        }
        break;
    case AlignBrushVanish:
        // Brings the count back into 0 to 3, so it is a valid index below. A finished set leaves
        // it at 4, and the next setup thus starts over at 0.
        if (align->vanishCount < 0 || align->vanishCount > 3) align->vanishCount = 0;
        if (button == ButtonRight) {
            // Steps back by one point and stops at 0. The old coordinates stay in the array until
            // overwritten.
            align->vanishCount = std::max(align->vanishCount - 1, 0);
        } else if (button == ButtonLeft) {
            align->vanishPoints[size_t(align->vanishCount)] = p;
            // The count goes up after the point is stored: the fourth point lands at index 3, the
            // count becomes 4 and setup ends.
            if (++align->vanishCount == 4) align->setting = false;
        }
        break;
    default:
        align->setting = false;
        break;
    }
    Repaint(window);
    return muAlignControl;
}

// Returns true, with result filled in, only when the press lands on the curve's button bar or a
// scale handle. A hit on a curve vertex or near the curve just sets flags and returns false, so
// the press goes on in OnMouseDown.
bool CMangaEventMouse::PressCurveHandles(CViewWindow* window, int* result) {
    CMangaAlign* align = owner->Align();
    if (align->setting || align->Brush() != AlignBrushCurve || owner->KeyHeld(KeySpace)) return false;
    double fx, fy;
    m_parts.view->ImageToClient(imageX, imageY, &fx, &fy);
    const int cx = int(fx), cy = int(fy);
    const int vertex = owner->OnSnapCurveVertex();
    if (vertex >= 0) {
        align->curveVertexIndex = vertex;
        align->curveVertexDrag = true;
    }
    double distance = CBrushRulerSnap::kCurveNearDistance;
    align->curveNear = m_parts.brush->NearestSnapCurveSubdiv(&distance) >= 0;
    const auto on = [&](int b) { return align->curveButtons[size_t(b)].rect.Inside(cx, cy); };
    if (align->curveBar.Inside(cx, cy)) {
        *result = 0;
        // The buttons are tested one by one inside the bar; a press between them does nothing but
        // is still consumed, so it cannot draw on the page beneath.
        if (on(CMangaAlign::CurveButtonClose)) {
            align->SetBrush(AlignBrushNone);
            *result = muAlignControl;
        } else if (on(CMangaAlign::CurveButtonUpdown)) {
            align->CurveUpdown();
            *result = muCanvasView;
        } else if (on(CMangaAlign::CurveButtonMirror)) {
            align->CurveMirror();
            *result = muCanvasView;
        } else if (on(CMangaAlign::CurveButtonRotate)) {
            align->curveRotateDrag = true;
            // The curve as it was before the rotation, kept as the starting shape of the drag.
            align->curveSaved = align->curve;
        } else {
            // The part of the bar right of the mirror button, apart from the buttons tested above,
            // is the grip for dragging the whole curve.
            const NRECT& mirror = align->curveButtons[CMangaAlign::CurveButtonMirror].rect;
            if (cx >= mirror.x + mirror.width) align->curveDrag = true;
        }
        m_parts.display->Drop();
        m_parts.view->UpdateViewBeforeCurveOp(window);
        return true;
    }
    for (size_t i = 0; i < align->curveScaleRects.size(); ++i) {
        if (!align->curveScaleRects[i].Inside(cx, cy)) continue;
        align->curveScaleDrag[i] = true;
        // Scaling likewise keeps the curve's shape from before the drag.
        align->curveSaved = align->curve;
        m_parts.display->Drop();
        m_parts.view->UpdateViewBeforeCurveOp(window);
        *result = 0;
        return true;
    }
    return false;
}

namespace {

// The smallest number of vertices each kind keeps when one is removed.
size_t MinVertices(const CMangaVector& object) {
    // A line needs 2 vertices and the closed kinds 3. PressVertex handles strokes itself, because
    // their points are kept in m_point.
    return object.m_prop.m_type == VectorLine ? 2 : 3;
}

} // namespace

// Works on the active object of a vector layer. Insertion is tried first; after that the tool
// decides between moving a vertex, deleting one and transforming the whole path. Each change
// pushes its undo step before touching the object's points.
void CMangaEventMouse::PressVertex(CViewWindow* window) {
    CMangaEngine* page = owner->Page();
    CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    if (!layer || !layer->TypeVector()) return;
    CAnchorInfo& anchor = m_parts.anchor;
    const CMangaTool& tool = *m_parts.tool;
    const bool editable = owner->Editable();
    const bool rm = m_parts.view->UseRM();
    const int layerIndex = page->ActiveIndex();
    // An empty list gives -1.
    const int active = layer->vectors.count() ? layer->vectors.active() : -1;
    CMangaVector* object = layer->vectors.get(active);
    const bool inserting = tool.IsPathAdd() || (m_parts.keyState->OnSelectAdd() && tool.IsPath() && !rm);
    if (inserting && editable && anchor.addPoint) {
        if (object && anchor.insertIndex >= 0) {
            m_parts.undo->PushUndoVector(object, layerIndex, active, "Anchor (Add)");
            // The new point goes behind insertIndex: index 2 puts it at position 3, between the
            // old points 2 and 3.
            const size_t at = size_t(anchor.insertIndex) + 1;
            if (object->m_prop.m_type == VectorStroke) {
                auto& points = object->m_point;
                // A stroke is open, so there must be a point on both sides; the new pressure is
                // their mean, 0.4 and 0.8 giving 0.6.
                if (at < points.size()) {
                    const double p = (points[at - 1].pressure + points[at].pressure) / 2;
                    points.insert(points.begin() + long(at), {anchor.insertPoint.x, anchor.insertPoint.y, p});
                }
            } else if (object->m_prop.TypePolygon() && at <= object->m_vertex.size()) {
                // Here the position may equal the vertex count: with 4 vertices and insertIndex 3
                // the new one is appended, which splits the closing edge.
                object->m_vertex.insert(object->m_vertex.begin() + long(at), anchor.insertPoint);
            }
            anchor.undoPushed = true;
        }
        // Clearing vertex makes the test below return, so a single press cannot both insert a
        // point and start moving or deleting one.
        anchor.addPoint = anchor.vertex = false;
        Repaint(window);
    }
    if (!editable || !anchor.vertex || rm || anchor.objectIndex != active || !object) return;
    const TMangaVectorProp& prop = object->m_prop;
    if (tool.IsPathVertex() && owner->SelectKeydown()) {
        anchor.movingVertex = true;
        const char* label = "Anchor (Move)";
        if (prop.MovableVertexRect()) {
            label = "Anchor (Rect)";
            const NRECT& box = object->m_box;
            // The box is stored as left, top, right, bottom, not as a width and height.
            anchor.box = {double(box.x), double(box.y), double(box.x + box.width),
                          double(box.y + box.height)};
        }
        if (prop.TypePolygon() && !object->m_vertex.empty()) {
            // Anchor indexes below n name vertices, those from n to 2n - 1 name edges. With n = 4,
            // index 7 is the edge from vertex 3 to vertex 0; the remainder in the helper closes
            // the ring.
            const int n = int(object->m_vertex.size());
            const int i = anchor.anchorIndex;
            const auto at = [&](int k) {
                const CVector2d& v = object->m_vertex[size_t(k % n)];
                return std::array<int32_t, 2>{int32_t(v.x), int32_t(v.y)};
            };
            if (i >= 0 && i < n) {
                anchor.vertexA = at(i);
            } else if (i >= n && i < 2 * n) {
                anchor.vertexA = at(i);
                anchor.vertexB = at(i + 1);
            }
        }
        m_parts.view->SetHighlightObject(anchor.layerIndex, anchor.objectIndex);
        Repaint(window);
        // Pushed before the drag changes anything, so undo returns the shape as it was at the
        // press.
        m_parts.undo->PushUndoVector(object, anchor.layerIndex, anchor.objectIndex, label);
        anchor.undoPushed = true;
    } else if ((tool.IsPathDelete() || (m_parts.keyState->OnSelectSub() && tool.IsPath())) &&
               prop.TypeVertex()) {
        const int i = anchor.anchorIndex;
        const bool stroke = prop.m_type == VectorStroke;
        const size_t count = stroke ? object->m_point.size() : object->m_vertex.size();
        const size_t minimum = stroke ? 2 : MinVertices(*object);
        // Refuses an index out of range and a path already at its minimum, before any undo step is
        // pushed: a triangle keeps its 3 vertices, a stroke its last 2 points.
        if (i < 0 || size_t(i) >= count || count <= minimum) return;
        m_parts.undo->PushUndoVector(object, anchor.layerIndex, anchor.objectIndex, "Remove Vertex");
        if (stroke)
            object->m_point.erase(object->m_point.begin() + i);
        else
            object->m_vertex.erase(object->m_vertex.begin() + i);
        Repaint(window);
        anchor.undoPushed = true;
    } else if (tool.IsPathPick() && (prop.m_type == VectorStroke || prop.m_type == VectorLine)) {
        const bool stroke = prop.m_type == VectorStroke;
        m_parts.undo->PushUndoVector(object, anchor.layerIndex, anchor.objectIndex,
                                     stroke ? "Transform (Stroke)" : "Transform (Line)");
        // Keeps the positions from before the transform; the pressures of a stroke are not copied.
        anchor.points.clear();
        if (stroke)
            for (const CStrokePoint& p : object->m_point) anchor.points.emplace_back(p.x, p.y);
        else
            anchor.points = object->m_vertex;
        anchor.transforming = anchor.undoPushed = true;
    }
}

// Tries the stretch anchors first, then the button strip, then the material under the pointer, so
// handles and buttons win where they overlap a material.
int CMangaEventMouse::PressMaterial(CViewWindow* window) {
    CMangaEngine* page = owner->Page();
    CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    if (!m_parts.tool->IsPath() || !owner->NoKeydown() || !layer || !layer->TypeBitmap() ||
        !layer->materials.Exists())
        return 0;
    CAnchorInfo& anchor = m_parts.anchor;
    const int layerIndex = page->ActiveIndex();
    anchor.materialAnchor = OnAnchorMaterial(owner, int(pressClientX), int(pressClientY));
    if (anchor.materialAnchor >= 0) {
        anchor.materialDrag = true;
        m_parts.undo->PushUndoMatMove(layer, layerIndex, "Stretch Material");
        return 0;
    }
    const NRECT strip = m_parts.view->MaterialButtons();
    if (strip.height > 0 && strip.Inside(int(pressClientX), int(pressClientY))) {
        const CMangaLayerOverlayData* material = layer->materials.materials.active_item();
        // The buttons are squares as wide as the strip is high. With the strip at x = 100 and
        // height 20, a press at 145 gives 45 / 20 = 2, the third button. The height test above
        // also keeps the division from dividing by zero.
        switch ((int(pressClientX) - strip.x) / strip.height) {
        case 0:
            // Only a bitmap material starts a rotation; for other kinds the press is used up
            // without effect.
            if (material && material->kind == MaterialBitmap) {
                materialRotate = true;
                m_parts.undo->PushUndoMatMove(layer, layerIndex, "Rot Material");
            }
            return 0;
        case 1:
            RunEventCommand(&TEventCommands::upperMaterial, owner, "Upper");
            return muLayerView | muNaviResize | muCanvasResize;
        case 2:
            RunEventCommand(&TEventCommands::lowerMaterial, owner, "Lower");
            return muLayerView | muNaviResize | muCanvasResize;
        case 3:
            RunEventCommand(&TEventCommands::deleteMaterial, owner, "Delete Material");
            return muLayerView | muNaviResize | muCanvasResize;
        default:
            return 0;
        }
    }
    const int index = owner->InsideMaterial();
    if (index >= 0) {
        materialMove = true;
        auto& list = layer->materials.materials;
        // Selects the pressed material alone, so the drag has a single target.
        list.clear_selection();
        list.set_active(index);
        list.set_selected(index, true);
        m_parts.undo->PushUndoMatMove(layer, layerIndex, "Move Material");
    }
    (void)window;
    return 0;
}

// Starts a move or rotation for the left button on the active layer. The drag itself is only
// marked as pending here, except that a selected part is handed to the view at once.
void CMangaEventMouse::PressMove(CViewWindow* window) {
    const CMangaTool& tool = *m_parts.tool;
    if (!tool.IsMove() || !m_parts.keyState->OnMovable() || button != ButtonLeft) return;
    CMangaEngine* page = owner->Page();
    CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    if (!layer) return;
    if (layer->TypeVector()) layer->VectorCenter(&rotCenterX, &rotCenterY);
    // A drag already pending keeps the Shift and Ctrl states it began with.
    if (!layerMovePending && !partMovePending && !layerRotatePending) {
        page->SetMoveShift(owner->KeyHeld(KeyShift));
        page->SetMoveCtrl(owner->KeyHeld(KeyCtrl));
        const bool locked = page->LayerLocked(page->ActiveIndex());
        if (tool.IsMoveMove() && !locked) {
            // With selected pixels only that part moves, but a vector layer always moves as a
            // whole. Ctrl switches off the first argument of BeginMovePart, Shift switches on the
            // second.
            if (owner->SelectPixelExists() && !layer->TypeVector()) {
                CWaitCursor wait;
                partMovePending = true;
                m_parts.view->BeginMovePart(!owner->KeyHeld(KeyCtrl), owner->KeyHeld(KeyShift));
                Repaint(window);
            } else {
                layerMovePending = true;
            }
        }
        if (tool.IsMoveRot()) {
            layerRotatePending = true;
            // The angle is summed from the press, so a remainder of the previous rotation must not
            // carry over.
            rotAccum = 0.0;
        }
    }
    owner->SetCaptionOffset();
}

// Places a point with the left button and takes back the last one with the right. The tool may
// first lose the right to do so: a fill on a layer that cannot be edited, a selection that is not
// allowed, or a brush with Shift held.
void CMangaEventMouse::PressPolygonPoint(CViewWindow* window) {
    const CMangaTool& tool = *m_parts.tool;
    const int drawMode = int(m_parts.control->brushShape);
    bool polygon = tool.UIPolygon(drawMode), curve = tool.UICurve(drawMode);
    if (tool.IsFill() && !owner->Editable()) polygon = false;
    if (tool.IsSelect() && !owner->Selectable()) polygon = false;
    if (tool.IsBrush() && owner->KeyHeld(KeyShift)) polygon = curve = false;
    if (!(polygon || curve) || !m_parts.keyState->OnSelectable()) return;
    auto& points = m_parts.polygon;
    if (button == ButtonRight) {
        if (!points.empty()) {
            points.pop_back();
            // The auxiliary list shrinks along with the points but may be shorter, hence its own
            // test.
            if (!m_parts.polygonAux.empty()) m_parts.polygonAux.pop_back();
            if (points.empty()) Repaint(window);
        }
    } else if (button == ButtonLeft) {
        // Points are stored on whole pixels: a snapped position of 12.6 becomes 13 and 12.4
        // becomes 12.
        const CVector2d p(double(int(pressSnapImageX + 0.5)), double(int(pressSnapImageY + 0.5)));
        const bool moved =
            points.empty() || points.back().x != pressSnapImageX || points.back().y != pressSnapImageY;
        // A selection move blocks only the first point; once a figure is begun, further points are
        // accepted.
        const bool notMoving = !points.empty() || !selectMove;
        const CMangaEngine* page = owner->Page();
        const bool unlocked = tool.IsSelect() || (page && !page->LayerLocked(page->ActiveIndex()));
        // A fill takes points only without held keys, and a locked layer takes them only from a
        // selection tool.
        if (moved && notMoving && (!tool.IsFill() || owner->NoKeydown()) && unlocked) points.push_back(p);
    }
    // Passes the press on as a move at the same position, so the move handling sees the changed
    // points without waiting for the pointer.
    OnMouseMove(window, button, clientX, clientY, 1.0);
}

} // namespace kiln
