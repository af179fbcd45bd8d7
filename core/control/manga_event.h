#pragma once
// The input dispatcher of one document: every pointer, pen, wheel, navigator and key event of a
// document window goes through it, and every undoable edit command receives it, reaching the
// page, view, undo history and drawing state through it. It owns the tool state machine
// (CMangaEventMouse), the stroke pipeline (CMangaEventBrush), the rubber-band previews, the key
// history with its predicates, the anchor and transform records, the pending polygon points and
// the three status captions. Each operation answers TMangaUpdate bits for the main window.
//
// Coordinates: x and y of pointer and pen events are client pixels of the document window;
// positions kept by the tool state machine and handed to the stroke pipeline are page pixels.
// Members by family: structure, pointer forwarding, view operations, predicates and edit
// actions (manga_event.cpp); the pen and mouse roads of brush strokes (manga_event_pen.cpp);
// captions, polygons, layer pick and the curve-ruler helpers (manga_event_actions.cpp); the
// held-key modes (manga_event_keys.cpp); the cursor (manga_event_cursor.cpp).
#include "core/base/key_sequence.h"
#include "core/brush/stroke_point.h"
#include "core/control/anchor_info.h"
#include "core/control/button_type.h"
#include "core/control/manga_event_parts.h"
#include "core/control/manga_key_state.h"
#include "core/control/tool_cursor.h"
#include "core/geometry/vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace kiln {

class CMangaAlign;
class CMangaControl;
class CMangaEngine;
class CMangaEventBrush;
class CMangaEventDisplay;
class CMangaEventMouse;
class CMangaLayer;
class CMangaSelect;
class CMangaSystem;
class CMangaTool;
class CMangaUndo;
class CMangaViewBase;
class CTablet;
class CViewWindow;

// The commands of OnEvent.
enum TMangaEvent : int32_t {
    EventKindSelectAll = 0,
    EventKindSelectInverse = 1,
    EventKindSelectClear = 2,
    EventKindLayerClear = 3,
    EventKindLayerFill = 4,
    EventKindCut = 5,
    EventKindCopy = 6,
};

// The state it shares with its parts is a private base: they receive it at construction, and
// everyone else reads it through the accessors below.
class CMangaEvent : private TMangaEventParts {
public:
    // Zoom and wheel operations answer the scroll bars, navigator and brush size bits.
    static constexpr int kZoomBits = 0x200014;

    // Makes the key predicates, stroke pipeline, previews and tool state machine, rests every
    // state and refills the dither table. The settings are the manager's until SetSystem.
    CMangaEvent();
    ~CMangaEvent();
    CMangaEvent(const CMangaEvent&) = delete;
    CMangaEvent& operator=(const CMangaEvent&) = delete;

    // Lifecycle -------------------------------------------------------------------------------
    // None is owned.
    void Initialize(CMangaViewBase* view, CMangaTool* tool, CMangaUndo* undo, CMangaControl* control);
    void SetTablet(CTablet* reader) { tablet = reader; }
    void SetSystem(CMangaSystem* settings) { system = settings; }
    // Between gestures: the tool state machine's press state and drag flags, the stroke
    // pipeline's drawing flag, the shared stroke's points and the polygon lists; withKeys also
    // the key mode and history.
    void InitStates(bool withKeys);
    // Only the drag flags, and withKeys the key mode and history.
    void ClearStates(bool withKeys);

    // The page the view shows; null without a view or page.
    CMangaEngine* Page() const;
    // The page's ruler state, the manager's when the page has none; null without either.
    CMangaAlign* Align() const;
    // Brush strokes paint into the selection (the selection pen is the tool).
    bool SelectPenActive() const;
    // The key is down in the document's key history.
    bool KeyHeld(unsigned short key) const { return keys.KeyState(0)[key & 0xFF] != 0; }

    // Pointer forwarding to the tool state machine ---------------------------------------------
    int OnMouseDown(CViewWindow* window, TButtonType button, double x, double y, double pressure);
    int OnMouseMove(CViewWindow* window, TButtonType button, double x, double y, double pressure);
    int OnMouseUp(CViewWindow* window, TButtonType button, double x, double y, double pressure);
    int OnMouseDouble(CViewWindow* window);
    // A stroke or move abandoned (a second finger touched).
    void OnCancelBrush(CViewWindow* window);
    // The end of a stroke at the pen-up point p (page pixels).
    int OnBrushClose(CViewWindow* window, TStrokePoint p);

    // Pen and mouse roads of brush strokes ------------------------------------------------------
    // A pen sample from the tablet reader: marks the stroke as a tablet stroke, then OnStylus.
    int OnWintabMove(CViewWindow* window, double x, double y, double pressure, double altitude, bool* closed);
    // The pen path: the first point of a stroke gets pressure 0, slow small moves are averaged
    // below zoom 2, and the first sample of pressure 0 after a stroke began closes it (*closed
    // set, the stroke close's bits answered). Brushes drawn from mouse events and brush shapes
    // other than freehand take nothing here. Samples draw while the tool state machine holds
    // the press the window gave it when the pen touched; the close needs none.
    int OnStylus(CViewWindow* window, double x, double y, double pressure, double altitude, bool* closed);
    // The mouse road: a left or right press or move of a brush stroke; the right button erases.
    // The mouse road draws the brush: a pen that owns the input draws it from its own samples.
    bool MouseRoadDraws() const;
    // Dropped unless the mouse road draws.
    void OnMouseBrushDraw(CViewWindow* window, TButtonType button, double x, double y, double pressure);
    // Brush strokes are drawn from mouse events: the tablet is used as a mouse, there is no
    // brush, it is wider than 100 pixels or it is the blur brush.
    bool UseMouseMoveEvent() const;
    // The low-latency switch is on and an open reader has the pen near.
    bool LowBrushLatency() const;
    // An open reader has the pen near.
    bool HoveringWintab() const;

    // View operations ---------------------------------------------------------------------------
    // One zoom step in or out at the pointer (the tool state machine's client position) or
    // about the window centre; a set or multiplied zoom. Each answers kZoomBits.
    int OnWheelDown(CViewWindow* window);
    int OnWheelUp(CViewWindow* window);
    int OnWheelDownCenter(CViewWindow* window);
    int OnWheelUpCenter(CViewWindow* window);
    int OnSetZoom(CViewWindow* window, double z);
    int OnMulZoom(CViewWindow* window, double f);
    // The navigator: centre on a page point, end a drag, zoom by a wheel delta about a point.
    void OnNaviMouseMove(CViewWindow* window, int x, int y);
    void OnNaviMouseUp(CViewWindow* window);
    void OnNaviZoom(CViewWindow* window, int x, int y, int delta);
    // The drag zoom of the tool state machine: zoom by delta, then keep page (x0, y0) under
    // client (x1, y1).
    void OnDragZoom(CViewWindow* window, int x0, int y0, int x1, int y1, int delta);
    // The rotation to the next multiple of step degrees above (down: below) the present one,
    // swapped in a mirrored view; answers muNaviView.
    int OnViewRotate(CViewWindow* window, bool down, int step);
    // The edit command of kind; its bits for clear layer, fill layer and cut, else 0.
    int OnEvent(CViewWindow* window, TMangaEvent kind);

    // Predicates at the tool state machine's pointer (page pixels) -----------------------------
    bool CursorIsInsideCanvas() const;
    // The selection's mask at the pointer: 0 outside the page, 255 when no selection limits.
    int SelectPixelGet() const;
    // The selection limits and its mask at the pointer is not 0; false outside the page.
    bool SelectPixelExists() const;
    // The active layer's material under the pointer, -1 none.
    int InsideMaterial() const;
    bool Selectable() const;
    // The layer at index and every folder holding it are visible and unlocked.
    bool LayerWritable(int index) const;
    bool Editable() const;
    bool EditableText(bool newText, int layer) const;
    bool RectEllipseEnabled() const;
    int SelectOp() const;
    double SelectMoveX() const;
    double SelectMoveY() const;

    // Text hit tests of the text tool -------------------------------------------------------------
    bool CanEditTextVector(int* layer, int* object, bool activate);
    bool CanEditTextLayer(int* layer) const;
    bool CanAddText(int x, int y) const;
    void SetAfterTextPopup() { afterTextPopup = true; }
    void ResetAfterTextPopup() { afterTextPopup = false; }
    // A new highlighted object pair goes to the view, which repaints; false when unchanged.
    bool ChangeActiveObject(CViewWindow* window, int layerIndex, int objectIndex);

    // Edit actions ----------------------------------------------------------------------------
    // The eyedropper: the colour under the pointer becomes the opaque foreground; muSpoit.
    int DoSpoit(int, int);
    // Fills, selects or strokes the pending polygon by the tool; 0x8013 when there were points.
    int FinishPolygon(CViewWindow* window);
    // A figure still being clicked together ends as a double click ends it when it has two
    // points or more, and a lone point is dropped; its band leaves the screen either way. At
    // Return the pointer's point ends the figure, as the band shows it (throughPointer); before
    // the tool changes or a command acts on the page the pointer is elsewhere, and only the
    // clicked points count.
    int EndPendingFigure(CViewWindow* window, bool throughPointer);
    // The topmost layer with a visible pixel at the page point becomes active (and the object
    // or material there); 0x100202 when one was found, else 0. The second form picks at the
    // press position.
    int SetLayerActive(int x, int y);
    int SetLayerActive();
    // Curve ruler: an ellipse of 33 points in the box from the press to the pointer (false,
    // curve emptied, for a box of |hx| x |hy| at most 9 with check); the curve point within 8
    // client pixels of the ruler's pointer while Ctrl is down, -1 none.
    bool SetSnapCurveEllipse(bool check);
    int OnSnapCurveVertex() const;

    // The cursor the canvas shows for the tool, the held keys and what lies under the pointer;
    // the arrow without an active layer, the wait cursor while input is locked.
    TToolCursor Cursor();

    // Held keys ----------------------------------------------------------------------------------
    // Key events of the document window (Windows virtual-key codes). A press that is not a
    // change (auto-repeat) and a release of a key that is not down answer 0 and do nothing
    // else. Esc discarding a ruler edit answers muAlignControl, a tap of the non-conversion key
    // shorter than 200 ms turns the view back upright and answers muNaviView.
    int OnKeyDown(CViewWindow* window, unsigned short key);
    int OnKeyUp(CViewWindow* window, unsigned short key);
    // The key mode from the held keys, with the hand flags, the hand anchor and the zoom anchor
    // following it.
    void ChangeKeyState(CViewWindow* window);
    // Forgets every held key (keys released while another window had the keyboard).
    void ClearKeyState(CViewWindow* window);
    bool NoKeydown() const { return keys.NoKeydown(); }
    bool SelectKeydown() const { return keyState->OnSelectable(); }
    // Exactly Ctrl is held: the curve ruler drags out an ellipse.
    bool EllipseKeyDown() const { return keys.JustKeydown(KeyCtrl); }
    // Prepares the view for hand panning once (one repaint that renews the margin bitmap).
    void CreateHandCache(CViewWindow* window);
    // The end of a pan or turn: the view moves to whole pixels and is repainted.
    void EndHandUpdate(CViewWindow* window);
    // The cross-hair of a script brush's base point at the pointer, over the display image.
    void OnMark(CViewWindow* window);
    // The normal brush is a script brush that places a base point with Ctrl.
    bool BasePointBrush() const;
    // In the layer-pick mode: the layers a click under the pointer could pick.
    void SetCaptionTemporary();

    // Captions --------------------------------------------------------------------------------
    void SetCaptionDefault();
    void SetCaptionRect();
    void SetCaptionRuler();
    void SetCaptionColor();
    // Keeps the old text when nothing is moving.
    void SetCaptionOffset();

    // What windows, panels, commands and the dispatcher's other readers see of its state --------
    CMangaViewBase* View() const { return view; }
    CMangaTool* Tool() const { return tool; }
    CMangaUndo* Undo() const { return undo; }
    CMangaControl* Control() const { return control; }
    // The view and system settings; null when there is no manager and none was set.
    CMangaSystem* System() const { return system; }
    CTablet* Tablet() const { return tablet; }
    // The parts it drives, alive as long as the dispatcher.
    CMangaEventMouse& Mouse() const { return *mouse; }
    CMangaEventBrush& Brush() const { return *brush; }
    CMangaEventDisplay& Display() const { return *display; }
    CKeySequence& Keys() { return keys; }
    const CKeySequence& Keys() const { return keys; }
    CMangaKeyState& KeyState() const { return *keyState; }
    int KeyMode() const { return keyMode; }
    // A tablet sample reached the pen path since the last stroke close.
    bool WintabStroke() const { return wintabStroke; }
    bool KeyDuringStroke() const { return keyDuringStroke; }
    bool MarkerShown() const { return markerShown; }
    // The view is prepared for hand panning, from the anchor where the hand key went down.
    bool HandCache() const { return handCache; }
    int HandAnchorX() const { return handAnchorX; }
    int HandAnchorY() const { return handAnchorY; }
    CAnchorInfo& Anchor() { return anchor; }
    const CAnchorInfo& Anchor() const { return anchor; }
    CTransformInfo& Transform() { return transform; }
    const CTransformInfo& Transform() const { return transform; }
    // Handles are hit closer than this, window pixels.
    double AnchorRadius() const { return anchorRadius; }
    // The points of the figure being entered, page pixels.
    std::vector<CVector2d>& Polygon() { return polygon; }
    const std::vector<CVector2d>& Polygon() const { return polygon; }
    std::vector<CVector2d>& PolygonAux() { return polygonAux; }
    const std::vector<CVector2d>& PolygonAux() const { return polygonAux; }
    // Pointer coordinates or the running measurement; a held-key hint; the tool's default text.
    const std::wstring& CaptionCoord() const { return captionCoord; }
    const std::wstring& CaptionTemp() const { return captionTemp; }
    const std::wstring& CaptionDefault() const { return captionDefault; }

    // The tool state machine's pointer in page pixels.
    CVector2d Pointer() const;

private:
    // Empties the figure's point lists and takes its band off the preview list; the caller
    // repaints.
    void DropFigure();
    // Editable without the layer test: no transform, not the middle button, not a right-button
    // eyedropper press.
    bool PressAllowsEditing() const;
    bool RightSpoitPress() const;
    // The current selection when its mask has content, else null.
    const CMangaSelect* ContentSelect() const;
    bool ViewTransforming() const;
    // The marker of a base-point script brush follows Ctrl.
    void UpdateMarker(CViewWindow* window);
    // Esc drops pending points and a ruler edit; muAlignControl when an edit was dropped.
    int ClearPoints(CViewWindow* window);
    // A drag whose preview follows the keys is in progress: move, transform or anchor drag.
    bool KeyedDragInProgress() const;
};

} // namespace kiln
