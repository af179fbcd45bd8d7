// The held-key modes of a document: the key history, the mode the held keys give, the hand
// panning preparation, the base-point marker of script brushes, the Esc and non-conversion
// key actions and the layer-pick caption.
#include "core/base/key_state.h"
#include "core/brush/brush_info.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_tool.h"
#include "core/control/manga_view_base.h"
#include "core/control/update_view_state.h"
#include "core/control/wait_cursor.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_update.h"
#include "core/image/draw_line.h"
#include "core/image/image32.h"
#include "core/text/message_catalogue.h"

namespace kiln {

namespace {

// A press and release of the non-conversion key closer than this (ms) is a tap.
constexpr unsigned long long kRotationResetTap = 200;
constexpr TBpp32 kMarkerRed = Bpp32(0xFFFF0000);
constexpr TBpp32 kMarkerWhite = Bpp32(0xFFFFFFFF);
// About half opacity (128 of 255), so the page stays visible under the cross-hair.
constexpr uint8_t kMarkerOpacity = 128;

// The normal brush is a script brush that places a base point with Ctrl.
bool MarkerBrush(const CBrushInfo* brush) {
    return brush && brush->type == BrushProgram && brush->useBase;
}

} // namespace

// Derives the mode anew from the held keys, the tool and whether the cursor is inside the view,
// then leaves the old mode before entering the new one. Both key handlers and ClearKeyState end up
// here, so the hand flags of the mouse change together with keyMode.
void CMangaEvent::ChangeKeyState(CViewWindow* window) {
    const TMangaKeyMode mode = KeyModeOf(*keyState, *tool, view->CursorInside());
    if (mode == KeyModeZoomIn || mode == KeyModeZoomOut) {
        // The zoom origin is taken before the test for an unchanged mode, so it follows the
        // pointer on every call while a zoom mode lasts.
        mouse->dragOriginX = int(mouse->clientX);
        mouse->dragOriginY = int(mouse->clientY);
    }
    if (mode == keyMode) return;
    // Leaving a hand mode with the button still down cuts a pan or rotation short, so the view is
    // updated in full before the flag goes.
    if (keyMode == KeyModeHandMove || keyMode == KeyModeHandRot) {
        if (mouse->pressed) {
            CWaitCursor wait;
            view->UpdateView(window);
        }
        (keyMode == KeyModeHandMove ? mouse->handMove : mouse->handRot) = false;
    }
    if (mode == KeyModeHandMove || mode == KeyModeHandRot) {
        (mode == KeyModeHandMove ? mouse->handMove : mouse->handRot) = true;
        // The hand movement starts from the pointer position at the moment the mode begins, in
        // whole client pixels.
        handAnchorX = int(mouse->clientX);
        handAnchorY = int(mouse->clientY);
    }
    keyMode = mode;
}

void CMangaEvent::ClearKeyState(CViewWindow* window) {
    keys.Clear();
    ChangeKeyState(window);
}

// Runs once per hand session: handCache stays set until EndHandUpdate, so a repeated Space key or
// a later press does not repeat the slow update.
void CMangaEvent::CreateHandCache(CViewWindow* window) {
    if (handCache) return;
    CWaitCursor wait;
    CUpdateViewState state;
    state.quick = true;
    state.rotating = false;
    state.renewMargin = true;
    view->UpdateView(window, state);
    handCache = true;
}

// Counterpart of CreateHandCache. Clearing handCache at the end lets the next hand session prepare
// its cache again.
void CMangaEvent::EndHandUpdate(CViewWindow* window) {
    CWaitCursor wait;
    view->AlignView();
    view->UpdateView(window);
    view->ResetMargin();
    handCache = false;
}

bool CMangaEvent::BasePointBrush() const {
    return control && MarkerBrush(control->brushNormal);
}

// Draws into the display image only, after refreshing it, so an earlier cross-hair does not pile
// up and any UpdateView can replace this one. With the pointer at (40, 25), row 25 and column 40
// turn red, row 26 and column 41 white.
void CMangaEvent::OnMark(CViewWindow* window) {
    view->UpdateViewCache();
    CImage32* image = view->DisplayImage();
    if (!image) return;
    const int x = int(mouse->clientX);
    const int y = int(mouse->clientY);
    const double right = image->width - 1;
    const double bottom = image->height - 1;
    DrawLine(image, 0, y, right, y, kMarkerRed, kMarkerOpacity);
    DrawLine(image, 0, y + 1, right, y + 1, kMarkerWhite, kMarkerOpacity);
    DrawLine(image, x, 0, x, bottom, kMarkerRed, kMarkerOpacity);
    DrawLine(image, x + 1, 0, x + 1, bottom, kMarkerWhite, kMarkerOpacity);
    view->PushDisplay(window, *image);
}

// Lists the layers with a pixel under the pointer, but only in the layer-pick mode; otherwise the
// caption stays as it was. Hits named A and B give the hint followed by "[ * A] [B]", the star
// marking the first hit.
void CMangaEvent::SetCaptionTemporary() {
    if (keyMode != KeyModeActive) return;
    CMangaEngine* page = Page();
    if (!page) return;
    const int x = int(mouse->imageX);
    const int y = int(mouse->imageY);
    std::vector<int> hits;
    // The second search, with the flag off, runs only when the first finds nothing.
    if (!page->PixelGetExist(x, y, true, hits)) page->PixelGetExist(x, y, false, hits);
    captionTemp = S(MsgLayerPickHint);
    if (hits.empty()) {
        captionTemp += L" [ ]";
        return;
    }
    captionTemp += L" ";
    for (size_t i = 0; i < hits.size(); ++i)
        captionTemp += L"[" + std::wstring(i == 0 ? L" * " : L"") + page->LayerAt(hits[i])->prop.name + L"] ";
}

void CMangaEvent::UpdateMarker(CViewWindow* window) {
    if (!MarkerBrush(control->brushNormal) || !tool->IsBrushBrush() || ViewTransforming()) return;
    // Only the press of Ctrl itself draws the marker; another key pressed while it shows takes it
    // down.
    if (keys.JustKeydown(KeyCtrl)) {
        view->SetBrushPointShown(true);
        OnMark(window);
        markerShown = true;
    } else if (markerShown) {
        // The repaint takes the cross-hair away.
        view->SetBrushPointShown(true);
        view->UpdateView(window);
        markerShown = false;
    }
}

// Drops the figure being placed and, if a ruler was being set, puts back the curve saved earlier.
// The result is nonzero only in that second case.
int CMangaEvent::ClearPoints(CViewWindow* window) {
    DropFigure();
    int result = 0;
    CMangaAlign* align = Align();
    if (align->setting) {
        align->curve = align->curveSaved;
        align->curveClosed = align->curveSavedClosed;
        align->setting = false;
        result = muAlignControl;
    }
    view->UpdateView(window);
    return result;
}

// Drags that need a repaint when a key changes, even though the pointer itself has not moved.
bool CMangaEvent::KeyedDragInProgress() const {
    const CMangaAlign* align = Align();
    return (align->setting && align->Brush() == AlignBrushRadial) || (tool->IsMove() && mouse->pressed) ||
           ViewTransforming() || anchor.Operating() || anchor.materialDrag;
}

int CMangaEvent::OnKeyDown(CViewWindow* window, unsigned short key) {
    if (CMangaEngine* page = Page()) page->UpdateKeyState();
    // A key the history does not accept ends the call here, with no mode change and no repaint.
    if (!keys.OnKeyDown(key)) return 0;
    // The mode must be settled first, because SetCaptionTemporary reads keyMode.
    ChangeKeyState(window);
    UpdateMarker(window);
    SetCaptionDefault();
    SetCaptionTemporary();
    int result = 0;
    if (keyState->AtClearPoints()) result = ClearPoints(window);
    if (key == KeyReturn) result |= EndPendingFigure(window, true);
    if (IsKeydown(KeySpace)) CreateHandCache(window);
    if (brush->drawing) keyDuringStroke = true;
    if (KeyedDragInProgress()) view->UpdateView(window);
    return result;
}

int CMangaEvent::OnKeyUp(CViewWindow* window, unsigned short key) {
    CMangaEngine* page = Page();
    if (page) page->UpdateKeyState();
    const CBrushInfo* normal = control->brushNormal;
    if (normal && normal->type == BrushProgram) {
        view->SetBrushPointShown(normal->useBase);
        if (normal->useBase && markerShown) view->UpdateView(window);
    } else {
        view->SetBrushPointShown(false);
    }
    // Forgotten even when the history refuses the key below, since the marker state has been dealt
    // with above.
    markerShown = false;
    if (!keys.OnKeyUp(key)) return 0;
    captionTemp.clear();
    // The kept edge lasts until Ctrl is up and no stroke is running; clearing it earlier would
    // take it from a stroke in progress.
    if (tool->keepEdge && !brush->drawing && !IsKeydown(KeyCtrl)) {
        if (page) page->density.ClearEdge();
        tool->keepEdge = false;
    }
    int result = 0;
    unsigned long long held = 0;
    // The key must have gone down and up with no other. Held for 150 ms it resets the rotation to
    // 0; at 200 ms it no longer does, as the comparison is strict.
    if (keys.UniqueDownUp(KeyNonConvert, &held) && held < kRotationResetTap) {
        view->OnSetRot(window, 0.0, false);
        view->CorrectScrollBar();
        result = muNaviView;
    }
    // keyMode is still the mode from before this release, because ChangeKeyState runs further
    // down. Moving these lines after it would miss the end of a hand rotation.
    if (handCache && (!IsKeydown(KeySpace) || keyMode == KeyModeHandRot)) EndHandUpdate(window);
    CMangaAlign* align = Align();
    // A curve marked temporary by PressRulerInput lives only until the next accepted key release.
    if (align->Brush() == AlignBrushCurve && align->curveTemporary) {
        align->curve.clear();
        align->curveTemporary = false;
        view->UpdateView(window);
    }
    if (KeyedDragInProgress()) view->UpdateView(window);
    ChangeKeyState(window);
    SetCaptionDefault();
    SetCaptionTemporary();
    // Keys released while another window had the keyboard never come back here.
    if (keys.NoKeydownRT()) ClearKeyState(window);
    view->DisplayView(window);
    return result;
}

} // namespace kiln
