/*
 * Translates one pen event into calls on the document. Position and pressure are settled first for
 * all event types, then the switch picks the contact and sample calls and their order, and the
 * update bits they return are OR-ed together.
 */
#include "app/docwindow/tablet_road.h"

#include "core/control/manga_event.h"
#include "core/control/marlet_child.h"
#include "platform/qt_tablet.h"

#include <QTabletEvent>

#include <algorithm>

namespace kiln {

namespace {

// The pen's contact is the mouse's.
constexpr int kPenContact = -1;

// A button other than right or middle counts as left, so a press without a known button still acts
// as a left contact.
MarletChild::TouchType ContactOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return MarletChild::TouchMouseRight;
    case Qt::MiddleButton:
        return MarletChild::TouchMouseMiddle;
    default:
        return MarletChild::TouchMouseLeft;
    }
}

} // namespace

int FeedTabletEvent(const CQtTablet& reader, MarletChild& document, CViewWindow* window,
                    const QTabletEvent& event, double pixelRatio) {
    const bool read = reader.IsOpen();
    // The fraction is kept: 100.5 at a ratio of 1.5 gives 150.75.
    const double x = event.position().x() * pixelRatio;
    const double y = event.position().y() * pixelRatio;
    const double pressure = read ? reader.Pressure() : std::clamp(event.pressure(), 0.0, 1.0);
    CMangaEvent& dispatcher = *document.Event();
    bool closed = false;
    const auto sample = [&](double p) {
        // With a closed reader no sample is sent and 0 adds no bits, so the contact call alone
        // reaches the document.
        return read ? dispatcher.OnWintabMove(window, x, y, p, reader.Altitude(), &closed) : 0;
    };
    int bits = 0;
    switch (event.type()) {
    case QEvent::TabletPress:
        bits |= document.OnTouchPress(window, x, y, pressure, kPenContact, ContactOf(event.button()));
        bits |= sample(pressure);
        break;
    case QEvent::TabletMove:
        bits |= document.OnTouchMove(window, x, y, pressure, kPenContact);
        bits |= sample(pressure);
        break;
    case QEvent::TabletRelease:
        bits |= sample(0.0);
        bits |= document.OnTouchRelease(window, x, y, 0.0, kPenContact);
        break;
    default:
        break;
    }
    return bits;
}

} // namespace kiln
