#include "app/mainwindow/main_hook_rules.h"

#include <algorithm>
#include <charconv>

namespace kiln {

std::wstring PenInfoText(const std::wstring& title, int rawPressure, int pressureMax, double x, double y,
                         double altitude) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, altitude, std::chars_format::fixed, 3).ptr;
    const std::wstring altitudeText(digits, end);
    return title + L" : " + L" p " + std::to_wstring(rawPressure) + L"/" + std::to_wstring(pressureMax) +
           L" x " + std::to_wstring(static_cast<long long>(x)) + L" y " +
           std::to_wstring(static_cast<long long>(y)) + L" alt " + altitudeText;
}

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
