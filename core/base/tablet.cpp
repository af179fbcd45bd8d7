/*
 * Holds the latest pen state from proximity reports and packets. SetOpen must open it first: until
 * then both are refused and change nothing.
 */
#include "core/base/tablet.h"

#include <algorithm>
#include <cmath>

namespace kiln {

void CTablet::SetOpen(bool open, int mode, bool useSystemOrigin) {
    m_open = open;
    m_mode = mode;
    m_useSystemOrigin = useSystemOrigin;
    // Nearness must be reported anew after each opening or closing.
    m_inProximity = false;
}

bool CTablet::OnProximity(bool entering) {
    if (!m_open) return false;
    m_inProximity = entering;
    return true;
}

bool CTablet::OnPacket(const TTabletPacket& packet) {
    if (!m_open) return false;
    m_screenX = packet.screenX;
    m_screenY = packet.screenY;
    m_pressure = packet.pressure;
    m_rawPressure = int(std::lround(packet.pressure * kPressureMax));
    m_twist = packet.twist;
    m_azimuth = packet.azimuth;
    // A pen that presses is near, even when the proximity report went missing.
    if (packet.pressure > 0.0) m_inProximity = true;
    // A packet without altitude keeps the last known one.
    if (packet.hasAltitude) m_altitude = std::clamp(packet.altitude, -1.0, 1.0);
    return true;
}

} // namespace kiln
