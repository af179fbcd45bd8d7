#pragma once
// The decisions of the application event hook apart from Qt: when an Alt release belongs to the
// document rather than the window, and the pen's eraser end switching the tool and back.
#include <cstdint>
#include <string>

namespace kiln {

// An Alt release this long after the document's last key event goes to its dispatcher; an
// earlier one is left to the document window's own key handling.
constexpr uint32_t kAltReleaseQuietMs = 401;
bool AltReleaseToDispatcher(uint32_t now, uint32_t lastKeyTick);

// Pen pressure of a pen report, within 0..1.
double PenPressure(double reported);

// What the status bar tells of the pen while no document is open: title (the "Pen Tablet
// Information" text), raw pressure over its maximum, the screen position in whole pixels and the
// altitude with three decimals.
std::wstring PenInfoText(const std::wstring& title, int rawPressure, int pressureMax, double x, double y,
                         double altitude);

// The eraser end: with "TailMode" 1, turning the pen over selects the eraser (not for the
// selection pen, not while a button is held); turning it back restores the tool chosen before,
// once no stroke is running. Reloading the settings forces the normal state.
class CPenTail {
public:
    enum TAction { None, ToEraser, Restore };

    // altitude below 0: the eraser end faces the tablet.
    TAction Step(double altitude, int tailMode, bool stroking, bool buttonHeld, bool selectPen);
    bool Switched() const { return m_switched; }
    void Reset() { m_switched = false; }

private:
    bool m_switched = false;
};

} // namespace kiln
