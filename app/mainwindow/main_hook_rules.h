#pragma once
// The application event hook's texts apart from Qt: the pen's description in the status bar, and
// the developer trace of pointer input.
#include <cstdint>
#include <string>

namespace kiln {

// What the status bar tells of the pen while no document is open: title (the "Pen Tablet
// Information" text), raw pressure over its maximum, the screen position in whole pixels and the
// altitude with three decimals.
std::wstring PenInfoText(const std::wstring& title, int rawPressure, int pressureMax, double x, double y,
                         double altitude);

// The developer trace of pointer input: one line per pen or touch report, named as the pointer
// messages of the system the program came from, and an empty line whenever the kind of
// message changes.
enum TPointerType { PT_POINTER = 1, PT_TOUCH = 2, PT_PEN = 3, PT_MOUSE = 4, PT_TOUCHPAD = 5 };
enum TTracedMessage : uint32_t {
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_POINTERUPDATE = 0x0245,
    WM_POINTERDOWN = 0x0246,
    WM_POINTERLEAVE = 0x024A,
};
// Empty for a type that is none of the five.
std::wstring PointerTypeName(int type);
// "WM_POINTERDOWN (PT_PEN): (x,y) - (hx,hy) - r/1024 - [id:n]"; hx, hy in hundredths of a
// millimetre.
std::wstring PointerTraceLine(uint32_t message, int type, int x, int y, int hx, int hy, int rawPressure,
                              int id);
// "WM_POINTERLEAVE (PT_PEN)"
std::wstring PointerLeaveLine(int type);
std::wstring ButtonTraceLine(uint32_t message);

class CMessageTrace {
public:
    // Whether an empty line goes first: the message differs from the one traced last.
    bool NewMessage(uint32_t message) {
        const bool changed = message != m_last;
        m_last = message;
        return changed;
    }

private:
    uint32_t m_last = 0;
};

} // namespace kiln
