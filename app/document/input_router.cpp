/*
 * Carries key and pen events into a document and sends the resulting update bits and cursor
 * changes back to the windows. Ordinary keys go through OnKey and must pass KeyReaches, while
 * AltSpace and AltRelease call the document directly, without that test. Both roads use the
 * document's key tick, which presses and releases stamp and AltRelease measures against. Pen
 * samples end in PenTail, which turns the pen's altitude into a tool change.
 */
#include "app/document/input_router.h"

#include "app/document/active_doc_host.h"
#include "app/document/document.h"
#include "app/document/panels.h"
#include "app/document/status_sink.h"
#include "app/document/window_services.h"
#include "core/base/key_state.h"
#include "core/base/tick.h"
#include "core/control/main_config.h"
#include "core/control/manga_event.h"
#include "core/control/manga_key_state.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_update.h"

namespace kiln {

namespace {

// The one key the held-key tests of manga_key_state.h do not name.
constexpr uint16_t kVirtualKeyReturn = 0x0D;

} // namespace

// The document knows its own busy state but not the layer panel's, so that is filled in here.
// Layer 0 counts as a preview; a negative number means none.
bool CInputRouter::KeyReaches(const CDocument& document, TDocInput input) const {
    TDocBusyState state = document.BusyState();
    state.layerPreviewShowing =
        m_window.Panels().FormLayer && m_window.Panels().FormLayer->PreviewLayer() >= 0;
    return DocInputAccepted(input, state);
}

// A release dropped as a repeat still returns true, so the caller treats the key as taken.
bool CInputRouter::OnKey(CDocument* document, uint16_t key, bool press, bool autoRepeat) {
    if (!document || !key) return false;
    if (press)
        OnWheneverKeydown(document, key);
    else if (!autoRepeat)
        OnWheneverKeyup(document, key);
    return true;
}

void CInputRouter::OnWheneverKeydown(CDocument* document, uint16_t key) {
    if (!document) return;
    // Floating moves are settled before the KeyReaches test, so Return and Escape work on them
    // even while the document refuses keys.
    if (IsKeydown(kVirtualKeyReturn)) m_active.EndFloatingLayerMove();
    if (IsKeydown(KeyEscape)) m_active.CancelFloatingLayerMove();
    if (!KeyReaches(*document, TDocInput::KeyDown)) return;
    // Alt stamps the tick only when no key mode is running; a release that gets through stamps it
    // for any key.
    if (key == KeyAlt && document->KeyModeIdle()) document->SetKeyTick(NTick());
    m_status.FormUpdate(document->KeyDown(key));
    document->UpdateCaption();
    document->ShowToolCursor();
}

void CInputRouter::OnWheneverKeyup(CDocument* document, uint16_t key) {
    if (!document || !KeyReaches(*document, TDocInput::KeyUp)) return;
    document->SetKeyTick(NTick());
    m_status.FormUpdate(document->KeyUp(key));
    document->UpdateCaption();
    document->ShowToolCursor();
    if (m_window.Panels().FormNavi) m_window.Panels().FormNavi->UpdateControl();
    m_status.FormUpdate(muUndoList);
}

// The update bits are left alone here: the held keys only change the cursor.
bool CInputRouter::AltSpace(CDocument* document, uint16_t key, bool autoRepeat) {
    if (key != KeyAlt && key != KeySpace) return false;
    // The key of this event counts as held by itself, since the key table is told of it only
    // further down.
    const bool alt = key == KeyAlt || IsKeydown(KeyAlt);
    const bool space = key == KeySpace || IsKeydown(KeySpace);
    if (!alt || !space || !document) return false;
    // The key table hears of the key although the window does not.
    KeyEventDown(key);
    // A repeat refreshes the table and the cursor but does not press the key in the document
    // again.
    if (!autoRepeat) document->KeyDown(key);
    document->ShowToolCursor();
    return true;
}

bool CInputRouter::AltRelease(CDocument* document, uint16_t key, uint32_t now) {
    // The document's tick is compared with now before anything changes, so a refused release
    // leaves the key table as it was for the window's own handling.
    if (key != KeyAlt || !document || !AltReleaseToDispatcher(now, document->KeyTick())) return false;
    KeyEventUp(key);
    document->KeyUp(key);
    document->ShowToolCursor();
    return true;
}

void CInputRouter::OnPenSample(CDocument* document, const TTabletPacket& packet) {
    m_penPressure = packet.pressure;
    OnPenNear(document, packet);
}

void CInputRouter::OnPenNear(CDocument* document, const TTabletPacket& packet) {
    // A pen that reports no altitude is taken as tip down, as only a negative altitude means the
    // eraser end.
    PenTail(document, packet.hasAltitude ? packet.altitude : 1.0);
}

void CInputRouter::PenTail(CDocument* document, double altitude) {
    CToolbarPanel* toolbar = m_window.Panels().FormToolbar;
    // The tool bar keeps the tool chosen by hand, which the tip comes back to.
    if (!toolbar) return;
    const bool stroking = document && document->StrokeRunning();
    const bool held = document && document->ButtonPressed();
    // Step keeps state between samples, and the running stroke and held button are passed in so
    // that it can take them into account before a change of tool.
    switch (m_tail.Step(altitude, m_window.Config().TailMode, stroking, held)) {
    case CPenTail::ToEraser: {
        // With selectPenActive set the brush is left alone, yet the tool bar is still switched.
        if (!m_system.selectPenActive) m_tool.SetBrushEraser();
        toolbar->SetActiveToolAuto();
        break;
    }
    case CPenTail::Restore:
        toolbar->RestoreManualTool();
        break;
    case CPenTail::None:
        return;
    }
    if (m_window.Panels().FormBrush) m_window.Panels().FormBrush->UpdateView();
}

} // namespace kiln
