#pragma once
// The one road of keys and pen ends into a document. The canvas hands its own keys here,
// the main window and every tool window the keys they take while a document is active, and the
// application hook the keys the menu bar must not take and the pen's end: the same rules apply
// whoever had the focus.
//
// A key first settles floating work (Return commits a floating layer move, Escape drops it), then
// waits while the page is busy, a filter preview is computed or the layer panel shows a layer
// alone; it then goes to the dispatcher, whose update bits go to the main window, and the window
// refreshes its caption and cursor (and, after a release, the navigator and the undo list). Alt
// together with Space always reaches the dispatcher; an Alt release long after the window's last
// key does too. With "TailMode" 1 the pen's eraser end selects the eraser, and the tip brings
// back the tool chosen by hand.
#include "app/document/doc_input_rules.h"
#include "app/document/drawing_state.h"
#include "core/base/tablet.h"

#include <cstdint>

namespace kiln {

class CActiveDocHost;
class CDocument;
class CStatusSink;
class CWindowServices;

class CInputRouter {
public:
    // status: the update bits of a key; active: the floating layer move that Enter and Escape
    // end; window: the settings and the panels a key reaches.
    CInputRouter(CStatusSink& status, CActiveDocHost& active, CWindowServices& window,
                 const TDrawingState& drawing)
        : m_status(status), m_active(active), m_window(window), m_system(drawing.system),
          m_tool(drawing.tool) {}

    // A key event of any window on its way to the document (key: its virtual code): a held key
    // repeats its press, and the releases X11 sends between the repeats are dropped, as the key
    // is still down. False when there is no document or the key has no virtual code: the
    // widget's own handling has it then.
    bool OnKey(CDocument* document, uint16_t key, bool press, bool autoRepeat);
    // A key pressed or released for a document; nothing without one.
    void OnWheneverKeydown(CDocument* document, uint16_t key);
    void OnWheneverKeyup(CDocument* document, uint16_t key);
    // Alt or Space while the other is held; true when the key was taken from the document.
    bool AltSpace(CDocument* document, uint16_t key, bool autoRepeat);
    // An Alt release at tick now; true when it went to the dispatcher instead of the window.
    bool AltRelease(CDocument* document, uint16_t key, uint32_t now);
    // A pen sample over any window: its pressure is kept for the mouse contacts the pen makes,
    // and its end (altitude below 0: the eraser end) may change the tool. The pen coming near
    // reports its end only.
    void OnPenSample(CDocument* document, const TTabletPacket& packet);
    void OnPenNear(CDocument* document, const TTabletPacket& packet);
    // The pen left the tablet: mouse contacts press fully again.
    void OnPenAway() { m_penPressure = 1.0; }
    // The last pen sample's pressure 0..1, 1.0 while the pen is away.
    double PenPressure() const { return m_penPressure; }
    // The settings were read again: the pen's end starts from the normal state.
    void ResetPenTail() { m_tail.Reset(); }

private:
    bool KeyReaches(const CDocument& document, TDocInput input) const;
    void PenTail(CDocument* document, double altitude);

    CStatusSink& m_status;
    CActiveDocHost& m_active;
    CWindowServices& m_window;
    const CMangaSystem& m_system;
    CMangaTool& m_tool;
    CPenTail m_tail;
    double m_penPressure = 1.0;
};

} // namespace kiln
