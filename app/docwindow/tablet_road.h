#pragma once
// The road of a pen on a Qt tablet into a document, beside the input router that takes its keys. The tablet
// reader has taken each event before (the application's event hook hands it every pen event once); the event
// then reaches the document as a tablet driver's pen did: as the contact of the mouse (by the pen's button)
// that drives the tool state machine, and as a pen sample of the reader's pressure and altitude for the pen
// road of strokes. A press and a move give the contact first, then the sample; a release gives the sample at
// pressure 0, which closes the stroke even when the pen still reports pressure, then lifts the contact. No
// mouse event is needed. With a closed reader (no pen known) the pen acts as a mouse of the event's pressure.
class QTabletEvent;

namespace kiln {

class CQtTablet;
class CViewWindow;
class MarletChild;

// The event's position times pixelRatio gives client pixels. Answers the update bits of the
// calls it made; proximity events answer 0.
int FeedTabletEvent(const CQtTablet& reader, MarletChild& document, CViewWindow* window,
                    const QTabletEvent& event, double pixelRatio);

} // namespace kiln
