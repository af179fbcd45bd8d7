/*
 * Ties one page to its view, undo history and input dispatcher, and sorts contacts into drawing,
 * panning and pinching. A lone finger pans, any other lone contact goes to the dispatcher as mouse
 * input, and two or more contacts form a pinch that is previewed on moves and applied on release.
 * These paths share the touches list: a press adds the contact, moves update it, and the release
 * removes it only after the gesture has been finished. Undo, redo and page replacement first take
 * back a stroke in progress.
 */
#include "core/control/marlet_child.h"

#include "core/base/tick.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_brush.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_tool.h"
#include "core/control/manga_view_base.h"
#include "core/control/manga_view_factory.h"
#include "core/control/marlet_manager.h"
#include "core/control/undo_redo_window.h"
#include "core/control/update_view_state.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_undo_apply.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace kiln {

MarletChild::MarletChild() : MarletChild(NewMangaView()) {}

// The view is bound to the page before the dispatcher receives it. A missing manager or page
// throws, so no controller exists without a page.
MarletChild::MarletChild(std::unique_ptr<CMangaViewBase> view) : m_view(std::move(view)) {
    MarletManager* manager = AM();
    if (!manager) throw std::bad_alloc();
    m_page = manager->CreateCore();
    if (!m_page) throw std::bad_alloc();
    m_view->Initialize(m_page.get());
    m_undo = std::make_unique<CMangaUndo>();
    m_event = std::make_unique<CMangaEvent>();
    m_event->Initialize(m_view.get(), MangaTool(), m_undo.get(), manager->Control());
}

MarletChild::~MarletChild() {
    // The dispatcher holds plain pointers to the view and the history, and the view one to the
    // page, so each goes before what it points to.
    m_event.reset();
    m_undo.reset();
    m_view.reset();
    m_page.reset();
}

void MarletChild::ForgetPage() {
    // The dispatcher takes back a stroke in progress while its page is still there.
    m_event->InitStates(true);
    // The recorded steps describe the contents about to be replaced and would not fit the new
    // ones.
    m_undo->Clear();
}

bool MarletChild::Initialize(int width, int height, TLayerType type, int dpi) {
    // The history is dropped before the page is set up, so it is gone even when the result is
    // false.
    ForgetPage();
    const bool made = m_page->Initialize(width, height, type);
    m_page->SetDpi(dpi);
    return made;
}

bool MarletChild::Initialize(int width, int height, int dpi) {
    return Initialize(width, height, Layer32bpp, dpi);
}

void MarletChild::SetCore(std::unique_ptr<CMangaEngine> page) {
    // A null page leaves the present page and its history untouched.
    if (!page) return;
    ForgetPage();
    // The assignment destroys the old page while the view still points to it, so the view must be
    // rebound straight after.
    m_page = std::move(page);
    m_view->Initialize(m_page.get());
}

void MarletChild::OnResize(CViewWindow* window, int width, int height) {
    m_view->OnResize(width, height);
    m_view->UpdateViewDirty(window);
}

// Contacts -----------------------------------------------------------------------------------

int MarletChild::OnTouchPress(CViewWindow* window, double x, double y, double pressure, int id,
                              TouchType type) {
    const uint64_t now = NTick();
    // A repeated press of a known id only refreshes the contact. Its press position stays, so a
    // pinch keeps its starting measure.
    if (TouchEvent* known = FindTouch(id)) {
        known->x = x;
        known->y = y;
        known->pressure = pressure;
        known->tick = now;
        return 0;
    }
    // A mouse press is not recorded while a finger is down, so it cannot become the second point
    // of a pinch.
    if (IsMouse(type) && TouchExists(TouchFinger)) return 0;
    if (m_event->Brush().drawing) m_event->OnCancelBrush(window);
    // The pan already moved the page: the pinch measures from where the first finger is now.
    if (touches.size() == 1) {
        touches[0].pressX = touches[0].x;
        touches[0].pressY = touches[0].y;
    }
    touches.push_back({x, y, pressure, x, y, pressure, now, id, type});
    // Only a first contact that is not a finger becomes a button press; fingers wait for a move to
    // pan or pinch.
    if (touches.size() > 1 || type == TouchFinger) return 0;
    return m_event->OnMouseDown(window, ButtonOf(type), x, y, pressure);
}

int MarletChild::OnTouchMove(CViewWindow* window, double x, double y, double pressure, int id) {
    // The tick is kept to 32 bits, and the unsigned subtraction below survives its wrap: from
    // 4294967290 to 10 it gives 16.
    const uint32_t now = NTick();
    TouchEvent* contact = FindTouch(id);
    // The step is taken before the contact is overwritten, since panning needs the distance from
    // the last position.
    const double dx = contact ? x - contact->x : 0.0, dy = contact ? y - contact->y : 0.0;
    if (contact) {
        contact->x = x;
        contact->y = y;
        contact->pressure = pressure;
        contact->tick = now;
    }
    if (touches.size() == 1 && contact && contact->type == TouchFinger) return PanFinger(window, dx, dy);
    // A move without a recorded contact also lands here when at most one contact is down, and is
    // passed on with ButtonNone.
    if (touches.size() <= 1) return m_event->OnMouseMove(window, GetButtonType(id), x, y, pressure);
    GetTouchOffset(&pinchOffsetX, &pinchOffsetY);
    GetTouchZoom(&pinchZoom);
    pinching = true;
    // Only the newest finger's moves repaint, and not more often than the interval.
    const bool due = uint32_t(now - uint32_t(lastPreviewTick)) >= kPreviewInterval;
    // A skipped preview loses nothing: the contact and pinchZoom are already up to date, and the
    // release works from them.
    if (AM()->ViewMode() != MarletManager::ViewModeNormal || !due || id != LastTouchId()) return 0;
    PreviewPinch(window);
    lastPreviewTick = now;
    return 0;
}

int MarletChild::OnTouchRelease(CViewWindow* window, double x, double y, double pressure, int id) {
    int result = 0;
    // The contact being released still counts in touches, so a size of 1 means it is the last one
    // and 2 means the pinch ends.
    const TouchEvent* contact = FindTouch(id);
    if (touches.size() <= 1 && contact && contact->type == TouchFinger) {
        if (panning) {
            m_event->EndHandUpdate(window);
            result = CMangaEvent::kZoomBits;
        }
    } else if (touches.size() <= 1) {
        result = m_event->OnMouseUp(window, GetButtonType(id), x, y, pressure);
    }
    // With three or more fingers the gesture goes on.
    if (pinching && touches.size() <= 2) result |= ApplyPinch(window);
    if (touches.size() <= 1) panning = false;
    // Removal comes last because the button type needs the contact, and the pinch centres need
    // both contacts of the pair.
    TouchRemove(id);
    return result;
}

int MarletChild::PanFinger(CViewWindow* window, double dx, double dy) {
    if (dx == 0 && dy == 0) return 0;
    // The cache is made once, on the first real movement; a finger that never moves starts no pan
    // and needs no EndHandUpdate.
    if (!panning) m_event->CreateHandCache(window);
    panning = true;
    m_event->Mouse().PanView(dx, dy);
    CUpdateViewState state;
    state.quick = true;
    state.rotating = false;
    m_view->UpdateView(window, state);
    m_view->CorrectScrollBar();
    return 0;
}

void MarletChild::OnMouseWheel(CViewWindow* window, int delta) {
    if (delta < 0) m_event->OnWheelDown(window);
    if (delta > 0) m_event->OnWheelUp(window);
}

// The pinch --------------------------------------------------------------------------------------

void MarletChild::PlacePinch(double zoom) {
    double fx, fy, cx, cy, px, py;
    GetTouchCenterFirst(&fx, &fy);
    GetTouchCenterCurrent(&cx, &cy);
    // The page point is read before the zoom changes. With centres (100, 100) at press and (130,
    // 110) now, the point that was under the first ends up under the second.
    m_view->ClientToImage(fx, fy, &px, &py);
    m_view->SetZoom(zoom);
    m_view->SetViewAt(px, py, int(cx), int(cy));
}

void MarletChild::PreviewPinch(CViewWindow* window) {
    // The view's zoom and offset are put back after painting because pinchZoom counts from the
    // press. At zoom 1, ratios of 1.2 and then 1.5 must show 1.5, not 1.8.
    const double zoom = m_view->Zoom();
    const double ox = m_view->OfsX();
    const double oy = m_view->OfsY();
    PlacePinch(zoom * pinchZoom);
    m_view->UpdateView(window);
    m_view->SetZoom(zoom);
    m_view->SetView(ox, oy);
}

int MarletChild::ApplyPinch(CViewWindow* window) {
    PlacePinch(m_view->Zoom() * pinchZoom);
    m_view->UpdateView(window);
    // Cleared so that the release of the remaining contact does not apply the same zoom again.
    pinching = false;
    // The navigator, the scroll bars and the brush outline follow the new zoom.
    return CMangaEvent::kZoomBits;
}

// Undo ------------------------------------------------------------------------------------------

int MarletChild::OnUndo(CViewWindow* window, int* kind) {
    // A stroke in progress draws against the page as it was; it goes before the page changes.
    if (m_event->Brush().drawing) m_event->OnCancelBrush(window);
    CUndoRedoWindow target(m_view.get(), window);
    return UndoRedoAct(UndoStep, &target, m_page.get(), m_undo.get(), kind);
}

int MarletChild::OnRedo(CViewWindow* window, int* kind) {
    if (m_event->Brush().drawing) m_event->OnCancelBrush(window);
    CUndoRedoWindow target(m_view.get(), window);
    return UndoRedoAct(RedoStep, &target, m_page.get(), m_undo.get(), kind);
}

bool MarletChild::CanUndo() const {
    return m_undo->CanUndo();
}

bool MarletChild::CanRedo() const {
    return m_undo->CanRedo();
}

// Contact queries ---------------------------------------------------------------------------------

const MarletChild::TouchEvent* MarletChild::FindTouch(int id) const {
    // The result points into touches, so it is no longer valid once a contact is added or removed.
    const auto it =
        std::find_if(touches.begin(), touches.end(), [id](const TouchEvent& t) { return t.id == id; });
    return it == touches.end() ? nullptr : &*it;
}

MarletChild::TouchEvent* MarletChild::FindTouch(int id) {
    return const_cast<TouchEvent*>(std::as_const(*this).FindTouch(id));
}

bool MarletChild::TouchExists(TouchType type) const {
    return std::any_of(touches.begin(), touches.end(),
                       [type](const TouchEvent& t) { return t.type == type; });
}

void MarletChild::TouchRemove(int id) {
    if (const TouchEvent* contact = FindTouch(id))
        touches.erase(touches.begin() + (contact - touches.data()));
}

uint64_t MarletChild::TouchDif(int id) const {
    const TouchEvent* contact = FindTouch(id);
    // The difference is taken in 32 bits, so it stays right across a wrap. An unknown id gives 0,
    // the same as a contact updated just now.
    return contact ? uint32_t(NTick() - uint32_t(contact->tick)) : 0;
}

// The member pointers choose press or current positions for one shared average. With fewer than
// two contacts the result is (0, 0), which is no real centre.
void MarletChild::Mean(double TouchEvent::*px, double TouchEvent::*py, double* x, double* y) const {
    *x = *y = 0.0;
    if (touches.size() < 2) return;
    for (const TouchEvent& t : touches) {
        *x += t.*px;
        *y += t.*py;
    }
    *x /= double(touches.size());
    *y /= double(touches.size());
}

void MarletChild::GetTouchCenterFirst(double* x, double* y) const {
    Mean(&TouchEvent::pressX, &TouchEvent::pressY, x, y);
}

void MarletChild::GetTouchCenterCurrent(double* x, double* y) const {
    Mean(&TouchEvent::x, &TouchEvent::y, x, y);
}

void MarletChild::GetTouchOffset(double* dx, double* dy) const {
    double fx, fy;
    GetTouchCenterFirst(&fx, &fy);
    GetTouchCenterCurrent(dx, dy);
    *dx -= fx;
    *dy -= fy;
}

void MarletChild::GetTouchZoom(double* z) const {
    *z = 1.0;
    // Only the two oldest contacts set the ratio: 100 pixels apart at press and 150 now gives 1.5.
    // With fewer than two, or with either distance zero, it stays 1.
    if (touches.size() < 2) return;
    const TouchEvent& a = touches[0];
    const TouchEvent& b = touches[1];
    const double now = std::hypot(a.x - b.x, a.y - b.y);
    const double atPress = std::hypot(a.pressX - b.pressX, a.pressY - b.pressY);
    if (now > 0.0 && atPress > 0.0) *z = now / atPress;
}

TButtonType MarletChild::ButtonOf(TouchType type) {
    switch (type) {
    case TouchMouseLeft:
        return ButtonLeft;
    case TouchMouseMiddle:
        return ButtonMiddle;
    case TouchMouseRight:
        return ButtonRight;
    default:
        return ButtonNone;
    }
}

TButtonType MarletChild::GetButtonType(int id) const {
    const TouchEvent* contact = FindTouch(id);
    // Fingers and unknown ids both come out as ButtonNone.
    return contact ? ButtonOf(contact->type) : ButtonNone;
}

// The pinch picture -------------------------------------------------------------------------------

CImage32& MarletChild::GetViewCache(int width, int height) {
    // This also stores viewCacheScale, which GetViewCacheMatrix divides by, so it has to run
    // first.
    m_view->GetViewCache(viewCache, width, height, &viewCacheScale);
    return viewCache;
}

void MarletChild::GetViewCacheMatrix(double* scale, double* ox, double* oy) const {
    *scale = m_view->Zoom() / viewCacheScale;
    // The matrix puts the picture's centre at the client centre plus the view offset. At zoom 1
    // with a cache scale of 0.5 the scale is 2, so a picture 400 wide in an 800 wide client with
    // no offset starts at 400 - 200 * 2 = 0. The fingers' shift is added during a multi-touch
    // gesture.
    double dx = 0.0, dy = 0.0;
    if (MultiTouching()) GetTouchOffset(&dx, &dy);
    *ox = m_view->ClientWidth() * 0.5 + m_view->OfsX() - viewCache.width * 0.5 * *scale + dx;
    *oy = m_view->ClientHeight() * 0.5 + m_view->OfsY() - viewCache.height * 0.5 * *scale + dy;
}

} // namespace kiln
