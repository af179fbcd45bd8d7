#include "app/mainwindow/main_hook_rules.h"

#include <algorithm>

namespace kiln {

bool AltReleaseToDispatcher(uint32_t now, uint32_t lastKeyTick) {
    return now - lastKeyTick >= kAltReleaseQuietMs;
}

double PenPressure(double reported) {
    return std::clamp(reported, 0.0, 1.0);
}

CPenTail::TAction CPenTail::Step(double altitude, int tailMode, bool stroking, bool buttonHeld,
                                 bool selectPen) {
    if (m_switched) {
        if (altitude < 0 || stroking) return None;
        m_switched = false;
        return Restore;
    }
    if (buttonHeld || tailMode != 1 || altitude >= 0) return None;
    m_switched = true;
    return selectPen ? None : ToEraser;
}

} // namespace kiln
