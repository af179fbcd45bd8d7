/*
 * Passes key events to a document's dispatcher and switches tools when the pen is turned over.
 * Ordinary keys go through OnKeyEvent and the busy check in KeyReaches; AltSpace and AltRelease
 * skip that check and feed the key table themselves. The tick kept in the child links the key
 * methods, since AltRelease decides by it.
 */
#include "app/docwindow/input_router.h"

#include "app/document/doc_host.h"
#include "app/document/panels.h"
#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/mdi_child.h"
#include "core/base/key_state.h"
#include "core/base/tick.h"
#include "core/control/main_config.h"
#include "core/control/manga_event.h"
#include "core/control/manga_key_state.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_update.h"
#include "platform/virtual_keys.h"

#include <QKeyEvent>

namespace kiln {

namespace {

// The one key the held-key tests of manga_key_state.h do not name.
constexpr uint16_t kVirtualKeyReturn = 0x0D;

} // namespace

bool CInputRouter::KeyReaches(const TMDIChild& child, TDocInput input) const {
    TDocBusyState state = child.BusyState();
    // The layer panel alone knows of a preview, so it is added to the window's own state here.
    // Layer 0 counts as a preview; a missing panel means none.
    state.layerPreviewShowing = m_panels.FormLayer && m_panels.FormLayer->PreviewLayer() >= 0;
    return DocInputAccepted(input, state);
}

// True means that the key could be translated and there was a child, even if the busy check then
// kept it from the dispatcher. Releases made by auto-repeat are also answered true but dropped.
bool CInputRouter::OnKeyEvent(TMDIChild* child, const QKeyEvent& event) {
    const uint16_t key = VirtualKeyFromQt(event.key(), event.modifiers());
    if (!child || !key) return false;
    if (event.type() == QEvent::KeyPress)
        OnWheneverKeydown(child, key);
    else if (!event.isAutoRepeat())
        OnWheneverKeyup(child, key);
    return true;
}

void CInputRouter::OnWheneverKeydown(TMDIChild* child, uint16_t key) {
    if (!child) return;
    // Both calls come before the busy check, so a floating layer move can be ended or cancelled
    // even when the window takes no keys.
    if (IsKeydown(kVirtualKeyReturn)) m_host.EndFloatingLayerMove();
    if (IsKeydown(KeyEscape)) m_host.CancelFloatingLayerMove();
    if (!KeyReaches(*child, TDocInput::KeyDown)) return;
    CMangaEvent& dispatcher = child->Dispatcher();
    // Stamped only when Alt goes down with no key mode active; AltRelease later compares against
    // this time.
    if (key == KeyAlt && dispatcher.keyMode == KeyModeNone) child->SetKeyTick(NTick());
    m_host.FormUpdate(dispatcher.OnKeyDown(child->Canvas(), key));
    child->UpdateCaption();
    child->UpdateCursor(dispatcher.Cursor());
}

void CInputRouter::OnWheneverKeyup(TMDIChild* child, uint16_t key) {
    if (!child || !KeyReaches(*child, TDocInput::KeyUp)) return;
    child->SetKeyTick(NTick());
    CMangaEvent& dispatcher = child->Dispatcher();
    m_host.FormUpdate(dispatcher.OnKeyUp(child->Canvas(), key));
    child->UpdateCaption();
    child->UpdateCursor(dispatcher.Cursor());
    if (m_panels.FormNavi) m_panels.FormNavi->UpdateControl();
    m_host.FormUpdate(muUndoList);
}

// The update bits are left alone here: the held keys only change the cursor.
bool CInputRouter::AltSpace(TMDIChild* child, uint16_t key, bool autoRepeat) {
    // The event's own key counts as down and the other is looked up, so either order works: Space
    // pressed while Alt is held passes through IsKeydown(KeyAlt).
    if (key != KeyAlt && key != KeySpace) return false;
    const bool alt = key == KeyAlt || IsKeydown(KeyAlt);
    const bool space = key == KeySpace || IsKeydown(KeySpace);
    if (!alt || !space || !child) return false;
    // The key table hears of the key although the window does not.
    KeyEventDown(key);
    // A repeat isn't sent to the dispatcher again but is still answered true, as handled.
    if (!autoRepeat) child->Dispatcher().OnKeyDown(child->Canvas(), key);
    child->UpdateCursor(child->Dispatcher().Cursor());
    return true;
}

bool CInputRouter::AltRelease(TMDIChild* child, uint16_t key, uint32_t now) {
    // On false nothing has been touched, neither the key table nor the dispatcher.
    if (key != KeyAlt || !child || !AltReleaseToDispatcher(now, child->KeyTick())) return false;
    KeyEventUp(key);
    child->Dispatcher().OnKeyUp(child->Canvas(), key);
    child->UpdateCursor(child->Dispatcher().Cursor());
    return true;
}

void CInputRouter::PenTail(TMDIChild* child, double altitude) {
    CMangaTool* tool = MangaTool();
    CToolbarPanel* toolbar = m_panels.FormToolbar;
    // The tool bar keeps the tool chosen by hand, which the tip comes back to.
    if (!tool || !toolbar) return;
    // Without a child, neither a stroke nor a pressed button is reported to the pen tail.
    const bool stroking = child && child->StrokeRunning();
    const bool held = child && child->Document().ButtonPressed();
    switch (m_tail.Step(altitude, m_host.Config().TailMode, stroking, held)) {
    case CPenTail::ToEraser: {
        const MarletManager* manager = AM();
        // A missing manager or system counts as the select pen being inactive.
        const bool selectPen = manager && manager->System() && manager->System()->selectPenActive;
        // With the select pen active the brush isn't switched to the eraser, but the tool bar is
        // still updated.
        if (!selectPen) tool->SetBrushEraser();
        toolbar->SetActiveToolAuto();
        break;
    }
    case CPenTail::Restore:
        toolbar->RestoreManualTool();
        break;
    case CPenTail::None:
        // Nothing changed, so the brush panel isn't refreshed.
        return;
    }
    if (m_panels.FormBrush) m_panels.FormBrush->UpdateView();
}

} // namespace kiln
