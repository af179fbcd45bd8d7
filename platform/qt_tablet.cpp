/*
 * Turns Qt's tablet events into the reader's packets and feeds them to the CTablet base. An event
 * is decoded by TabletPacketFromEvent, then sorted by type: proximity events go to OnProximity,
 * while press, move and release go to OnPacket. Initialize decides from the device list whether
 * the reader is open, and Reset works only on an open one.
 */
#include "platform/qt_tablet.h"

#include <QPointingDevice>
#include <QTabletEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiln {

namespace {

// An angle in degrees as a fraction of a full turn, 0..1.
double TurnFraction(double degrees) {
    // fmod keeps the sign of its input, so a negative angle needs one turn added: -90 degrees
    // gives -0.25, then 0.75.
    const double turns = std::fmod(degrees / 360.0, 1.0);
    return turns < 0.0 ? turns + 1.0 : turns;
}

} // namespace

TTabletPacket TabletPacketFromEvent(const QTabletEvent& event) {
    TTabletPacket packet;
    packet.screenX = event.globalPosition().x();
    packet.screenY = event.globalPosition().y();
    packet.pressure = std::clamp(event.pressure(), 0.0, 1.0);
    const QPointingDevice* device = event.pointingDevice();
    // An event may carry no device; it then counts as measuring nothing.
    const auto measures = [device](QInputDevice::Capabilities what) {
        return device && device->capabilities().testAnyFlags(what);
    };
    const bool eraser = event.pointerType() == QPointingDevice::PointerType::Eraser;
    if (measures(QInputDevice::Capability::XTilt | QInputDevice::Capability::YTilt)) {
        // The two tilts are angles in separate planes, so their tangents are combined as the legs
        // of one slope. With xTilt 45 and yTilt 0, the slope is 1, the angle from upright 45
        // degrees and the altitude 0.5.
        const double tx = std::tan(event.xTilt() * std::numbers::pi / 180.0);
        const double ty = std::tan(event.yTilt() * std::numbers::pi / 180.0);
        const double fromUpright = std::atan(std::hypot(tx, ty));
        const double altitude = 1.0 - fromUpright / (std::numbers::pi / 2.0);
        packet.hasAltitude = true;
        packet.altitude = eraser ? -altitude : altitude;
        // An upright pen leans in no direction, so the azimuth keeps its initial value. A lean
        // along positive y alone gives 90 degrees, or 0.25.
        if (tx != 0.0 || ty != 0.0)
            packet.azimuth = TurnFraction(std::atan2(ty, tx) * 180.0 / std::numbers::pi);
    } else if (eraser) {
        // Only the sign says which end touches: an eraser without tilt must still erase.
        packet.hasAltitude = true;
        packet.altitude = -1.0;
    }
    if (measures(QInputDevice::Capability::Rotation)) packet.twist = TurnFraction(event.rotation());
    return packet;
}

bool CQtTablet::Initialize(int mode, bool useSystemOrigin) {
    return Initialize(mode, useSystemOrigin, QInputDevice::devices());
}

// Separated from the overload above so that a caller can supply the device list. SetOpen is called
// in either case, so a repeated call without a pen also passes on the closed state.
bool CQtTablet::Initialize(int mode, bool useSystemOrigin, const QList<const QInputDevice*>& devices) {
    const bool pen = std::any_of(devices.begin(), devices.end(), [](const QInputDevice* d) {
        return d->type() == QInputDevice::DeviceType::Stylus ||
               d->type() == QInputDevice::DeviceType::Airbrush || d->type() == QInputDevice::DeviceType::Puck;
    });
    SetOpen(pen, mode, useSystemOrigin);
    return pen;
}

void CQtTablet::Reset(int mode, bool useSystemOrigin) {
    if (IsOpen()) SetOpen(true, mode, useSystemOrigin);
}

bool CQtTablet::OnEvent(int type, const TTabletPacket& packet) {
    switch (type) {
    case QEvent::TabletEnterProximity:
        return OnProximity(true);
    case QEvent::TabletLeaveProximity:
        return OnProximity(false);
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return OnPacket(packet);
    default:
        return false;
    }
}

bool CQtTablet::OnEvent(const QEvent* event) {
    switch (event->type()) {
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        // The cast relies on the cases above: Qt sends these five types as QTabletEvent. A new
        // case must keep to that.
        return OnEvent(event->type(), TabletPacketFromEvent(*static_cast<const QTabletEvent*>(event)));
    default:
        return false;
    }
}

} // namespace kiln
