/*
 * Builds the dispatcher, ties it to a view, tool, undo history and control, and answers view, edit
 * and predicate requests. The constructor makes the key predicates, stroke pipeline, previews and
 * tool state machine over one shared state block, and Initialize then fills in the pointers. It
 * has to run first for the view operations, which use the view without testing it. Pointer events
 * pass straight to the tool state machine, which keeps the button, press and pointer positions;
 * the predicates read these back, so they answer for the position held there, not for one passed
 * in. Edit commands go out through RunEventCommand.
 */
#include "core/control/manga_event.h"

#include "core/control/dither_refresh.h"
#include "core/control/event_commands.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_display.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/control/manga_view_base.h"
#include "core/control/marlet_manager.h"
#include "core/control/select_limits.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_update.h"

#include <cmath>
#include <numbers>

namespace kiln {

// The helpers must exist before InitStates, which calls into the tool state machine and reads the
// stroke pipeline at once. Initialize has not yet supplied a view or control at that point, which
// is why InitStates tests both.
CMangaEvent::CMangaEvent() {
    if (MarletManager* manager = AM()) system = manager->System();
    keyState = std::make_unique<CMangaKeyState>(&keys);
    TMangaEventParts& parts = *this;
    brush = std::make_unique<CMangaEventBrush>(this, parts);
    display = std::make_unique<CMangaEventDisplay>(this, parts);
    mouse = std::make_unique<CMangaEventMouse>(this, parts);
    InitStates(true);
    RefreshDitherTable();
}

CMangaEvent::~CMangaEvent() {
    // The destructor body runs before the TMangaEventParts base is destroyed, so the helpers go
    // while the shared state they were handed still exists.
    keyState.reset();
    brush.reset();
    display.reset();
    mouse.reset();
}

void CMangaEvent::Initialize(CMangaViewBase* v, CMangaTool* t, CMangaUndo* u, CMangaControl* c) {
    view = v;
    tool = t;
    undo = u;
    control = c;
    // The predicates are rebuilt for the tool over the same key history, so keys already held stay
    // held. A reference taken from KeyState() before this call is dead afterwards.
    keyState = std::make_unique<CMangaKeyState>(&keys, t ? t : MangaTool());
}

void CMangaEvent::InitStates(bool withKeys) {
    mouse->InitStates();
    // A stroke still in progress is taken back, never left as pixels no record knows.
    if (brush->drawing && view) brush->DropStroke(nullptr);
    brush->drawing = false;
    // Comes after DropStroke, so taking a stroke back can still use its points.
    if (control) control->stroke.Clear();
    polygon.clear();
    polygonAux.clear();
    ClearStates(withKeys);
}

void CMangaEvent::ClearStates(bool withKeys) {
    mouse->ClearStates();
    // Without withKeys, a key that is still down keeps its mode and history across the reset.
    if (!withKeys) return;
    keyMode = KeyModeNone;
    keys.Clear();
}

CMangaEngine* CMangaEvent::Page() const {
    return view ? view->Page() : nullptr;
}

CMangaAlign* CMangaEvent::Align() const {
    const CMangaEngine* page = Page();
    // A page with its own ruler state hides the manager's completely; the two are not merged.
    if (page && page->alignState) return page->alignState;
    MarletManager* manager = AM();
    return manager ? manager->Align() : nullptr;
}

bool CMangaEvent::SelectPenActive() const {
    return system && system->selectPenActive;
}

// Pointer forwarding -----------------------------------------------------------------------------

int CMangaEvent::OnMouseDown(CViewWindow* window, TButtonType button, double x, double y, double pressure) {
    return mouse->OnMouseDown(window, button, x, y, pressure);
}

int CMangaEvent::OnMouseMove(CViewWindow* window, TButtonType button, double x, double y, double pressure) {
    return mouse->OnMouseMove(window, button, x, y, pressure);
}

int CMangaEvent::OnMouseUp(CViewWindow* window, TButtonType button, double x, double y, double pressure) {
    return mouse->OnMouseUp(window, button, x, y, pressure);
}

int CMangaEvent::OnMouseDouble(CViewWindow* window) {
    return mouse->OnMouseDouble(window);
}

void CMangaEvent::OnCancelBrush(CViewWindow* window) {
    // The press ends first. The two pending flags are then handed over, so the stroke pipeline
    // learns whether a part move or a layer move was waiting.
    mouse->pressed = false;
    brush->CancelBrush(window, mouse->partMovePending, mouse->layerMovePending);
}

int CMangaEvent::OnBrushClose(CViewWindow* window, TStrokePoint p) {
    return brush->BrushClose(window, p);
}

// View operations ------------------------------------------------------------------------------

int CMangaEvent::OnWheelDown(CViewWindow* window) {
    // Zooms about the client position the tool state machine holds, cut to whole pixels, because a
    // wheel event brings no position here.
    view->OnZoomIn(window, int(mouse->clientX), int(mouse->clientY));
    return kZoomBits;
}

int CMangaEvent::OnWheelUp(CViewWindow* window) {
    view->OnZoomOut(window, int(mouse->clientX), int(mouse->clientY));
    return kZoomBits;
}

int CMangaEvent::OnWheelDownCenter(CViewWindow* window) {
    view->OnZoomIn(window);
    return kZoomBits;
}

int CMangaEvent::OnWheelUpCenter(CViewWindow* window) {
    view->OnZoomOut(window);
    return kZoomBits;
}

int CMangaEvent::OnSetZoom(CViewWindow* window, double z) {
    view->OnZoom(window, z);
    return kZoomBits;
}

int CMangaEvent::OnMulZoom(CViewWindow* window, double f) {
    view->OnZoom(window, f * view->Zoom());
    return kZoomBits;
}

void CMangaEvent::OnNaviMouseMove(CViewWindow* window, int x, int y) {
    view->OnCenter(window, x, y);
}

void CMangaEvent::OnNaviMouseUp(CViewWindow* window) {
    view->AlignView();
    view->UpdateView(window);
    view->ResetMargin();
    // The margin has just been reset, so HandCache() must stop reporting a view prepared for hand
    // panning.
    handCache = false;
}

void CMangaEvent::OnNaviZoom(CViewWindow* window, int x, int y, int delta) {
    // A positive delta shrinks the view: 20 gives a factor of 0.8, and -20 gives 1.2. The zoom is
    // set before centring, so the centring works at the new scale.
    view->SetZoom(view->Zoom() * (delta / -100.0 + 1));
    view->OnCenter(window, x, y);
}

void CMangaEvent::OnDragZoom(CViewWindow* window, int x0, int y0, int x1, int y1, int delta) {
    // Same form as the navigator's zoom but gentler: here a delta of 25 is needed for the factor
    // 0.8.
    view->SetZoom(view->Zoom() * (delta / -125.0 + 1));
    view->OnMoveNA(window, x0, y0, x1, y1);
}

int CMangaEvent::OnViewRotate(CViewWindow* window, bool down, int step) {
    if (step <= 0) return 0;
    // Works in whole degrees, so the small error of a radian round trip does not make a view
    // standing on a multiple of step look slightly off it.
    const int g = int(std::round(view->Rot() * 180.0 / std::numbers::pi));
    const int r = g % step;
    // With step 15 and the view at 50, r is 5: down gives 45 and up gives 60. At exactly 45, r is
    // 0, and down takes a full step to 30 rather than staying put. Comparing down with the mirror
    // flag swaps the two directions in a mirrored view.
    const int angle = down != view->UseMirror() ? (r != 0 ? g - r : g - step) : g + step - r;
    view->OnSetRot(window, angle * std::numbers::pi / 180.0, false);
    view->CorrectScrollBar();
    return muNaviView;
}

int CMangaEvent::OnEvent(CViewWindow*, TMangaEvent kind) {
    switch (kind) {
    case EventKindSelectAll:
        RunEventCommand(&TEventCommands::selectAll, this);
        return 0;
    case EventKindSelectInverse:
        RunEventCommand(&TEventCommands::selectInverse, this);
        return 0;
    case EventKindSelectClear:
        RunEventCommand(&TEventCommands::selectClear, this);
        return 0;
    case EventKindLayerClear:
        return RunEventCommand(&TEventCommands::layerClear, this);
    case EventKindLayerFill:
        return RunEventCommand(&TEventCommands::layerFill, this);
    case EventKindCut:
        return RunEventCommand(&TEventCommands::cut, this);
    case EventKindCopy:
        RunEventCommand(&TEventCommands::copy, this);
        return 0;
    }
    // Reached only by a value outside the enum, since each listed kind returns from its own case.
    return 0;
}

// Predicates -----------------------------------------------------------------------------------

CVector2d CMangaEvent::Pointer() const {
    return {mouse->imageX, mouse->imageY};
}

bool CMangaEvent::ViewTransforming() const {
    return view && view->TransformMode();
}

bool CMangaEvent::CursorIsInsideCanvas() const {
    const CMangaEngine* page = Page();
    const CVector2d p = Pointer();
    // The far edges are excluded: on a page 100 wide, 99.9 passes and truncates to column 99,
    // while 100 fails. Testing before truncation also rejects -0.5, which a cast would turn into
    // column 0.
    return page && p.x >= 0 && p.y >= 0 && p.x < page->width && p.y < page->height;
}

const CMangaSelect* CMangaEvent::ContentSelect() const {
    const CMangaEngine* page = Page();
    const CMangaSelect* select = page ? page->ActiveSelect() : nullptr;
    // A selection whose mask is empty counts as no selection, so it limits nothing.
    return select && SelectHasContent(select->m_image) ? select : nullptr;
}

int CMangaEvent::SelectPixelGet() const {
    if (!CursorIsInsideCanvas()) return 0;
    const CMangaSelect* select = ContentSelect();
    const CVector2d p = Pointer();
    // No selection means the whole page may be painted, hence the full value here.
    // SelectPixelExists answers false in the same case, so the two are not interchangeable.
    return select ? select->m_image.PixelGet(int(p.x), int(p.y)).v : 255;
}

bool CMangaEvent::SelectPixelExists() const {
    if (!CursorIsInsideCanvas()) return false;
    const CMangaSelect* select = ContentSelect();
    const CVector2d p = Pointer();
    return select && select->m_image.PixelGet(int(p.x), int(p.y)).v != 0;
}

int CMangaEvent::InsideMaterial() const {
    const CMangaEngine* page = Page();
    const CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    if (!layer || !layer->materials.Exists()) return -1;
    const CVector2d p = Pointer();
    int index = -1;
    return layer->materials.IsInside(int(p.x), int(p.y), &index) ? index : -1;
}

bool CMangaEvent::RightSpoitPress() const {
    return mouse->button == ButtonRight && system && system->rightSpoit;
}

bool CMangaEvent::PressAllowsEditing() const {
    return !ViewTransforming() && mouse->button != ButtonMiddle;
}

bool CMangaEvent::Selectable() const {
    return PressAllowsEditing() && !RightSpoitPress();
}

bool CMangaEvent::LayerWritable(int index) const {
    const CMangaEngine* page = Page();
    return page && page->layers.valid(index) && page->LayerVisible(index) && !page->LayerLocked(index);
}

bool CMangaEvent::Editable() const {
    if (!PressAllowsEditing()) return false;
    // The selection pen does not write to the layer, so a hidden or locked layer does not stop it,
    // and the right-button eyedropper is not asked about either.
    if (SelectPenActive()) return true;
    const CMangaEngine* page = Page();
    return page && LayerWritable(page->ActiveIndex()) && !RightSpoitPress();
}

bool CMangaEvent::EditableText(bool newText, int layer) const {
    if (!PressAllowsEditing()) return false;
    if (SelectPenActive()) return true;
    const CMangaEngine* page = Page();
    if (!page || RightSpoitPress()) return false;
    // Existing text is judged by the layer that holds it, new text by the active layer.
    if (!newText) return layer != -1 && LayerWritable(layer);
    const int active = page->ActiveIndex();
    const CMangaLayer* activeLayer = page->ActiveLayer();
    // An active vector layer has to be writable itself; for other layers, or none, the page
    // decides.
    if (activeLayer && activeLayer->TypeVector()) return LayerWritable(active);
    return page->CanAddText(active);
}

bool CMangaEvent::RectEllipseEnabled() const {
    const CMangaEngine* page = Page();
    const CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    if (!layer) return false;
    const bool boxTool = tool->IsFillRect() || tool->IsFillEllipse() || tool->IsFillFrameRect();
    // Only the three together refuse: a vector layer, the view's UseRM() and one of the box tools.
    // Other tools pass on the same layer.
    return !(layer->TypeVector() && view->UseRM() && boxTool);
}

int CMangaEvent::SelectOp() const {
    return SelectOpOf(*keyState);
}

double CMangaEvent::SelectMoveX() const {
    // Distance from the press while a selection is dragged: pressed at 40 with the pointer at 55
    // gives 15. Outside such a drag it is 0, so callers can add it without a test.
    return mouse->selectMove ? mouse->imageX - mouse->pressImageX : 0.0;
}

double CMangaEvent::SelectMoveY() const {
    return mouse->selectMove ? mouse->imageY - mouse->pressImageY : 0.0;
}

int CMangaEvent::DoSpoit(int, int) {
    CMangaEngine* page = Page();
    // While the view is transforming, or without a page, the colour stays as it is and no update
    // bits are answered.
    if (ViewTransforming() || !page) return 0;
    const CVector2d p = Pointer();
    const TBpp32 c =
        page->PixelGetDetail(int(p.x), int(p.y), control->spoitIgnoreColor, control->spoitIgnoreDraft);
    control->SetColor(c);
    return muSpoit;
}

} // namespace kiln
