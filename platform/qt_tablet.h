#pragma once
// The pen reader over Qt's tablet events. Qt maps the pen onto the screen itself, so every
// mapping mode gives virtual-desktop pixels; the mode is kept for those who ask.
#include "core/base/tablet.h"

#include <QList>

class QInputDevice;
class QTabletEvent;

namespace kiln {

// A pen report of Qt's in the reader's terms: the altitude comes from the tilt (1 upright,
// 0 flat), negative for the eraser end; a device without tilt reports no altitude for the pen
// end and -1 for the eraser end. The twist is the rotation and the azimuth the direction of
// the tilt, each a fraction of a turn; a device without rotation or tilt reports 0 for them.
TTabletPacket TabletPacketFromEvent(const QTabletEvent& event);

// The reader watches no events itself: the application's one event hook hands it every pen event
// once, decoded, before any window sees it.
class CQtTablet : public CTablet {
public:
    // Opens when a pen device is known. Answers false without one; such a reader stays closed.
    bool Initialize(int mode, bool useSystemOrigin);
    bool Initialize(int mode, bool useSystemOrigin, const QList<const QInputDevice*>& devices);
    // Takes another mapping and forgets the pen's proximity; nothing when closed.
    void Reset(int mode, bool useSystemOrigin);
    // Qt hands pen events over as they come, so there is no queue of old ones to drop.
    void ClearCue() {}
    // Takes a proximity or pen event of the given type, decoded; true when it was one and the
    // reader is open.
    bool OnEvent(int type, const TTabletPacket& packet);
    // The same for an event still to be decoded.
    bool OnEvent(const QEvent* event);
};

} // namespace kiln
