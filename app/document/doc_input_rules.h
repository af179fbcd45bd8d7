#pragma once
// The rules the document window's mouse, wheel and key handlers apply before they hand an event
// to the page's controller: what a busy page still takes, how the mouse buttons are passed on,
// when a button release opens the canvas popup menu, when the pointer is inside the view, when an
// Alt release belongs to the document rather than the window, and the pen's eraser end switching
// the tool and back.
#include <cstdint>

namespace kiln {

enum class TDocMouseButton { Left, Right, Middle };

// TButtonType 1 left, 2 right, 4 middle, as the window stores the last press; and the contact
// type passed to the controller: 3 left, 5 right, 4 middle.
struct TButtonMapping {
    int pressButton;
    int touchType;
};
TButtonMapping MapMouseButton(TDocMouseButton button);

enum class TDocInput { Press, Release, Move, Wheel, KeyDown, KeyUp, DoubleClick };

struct TDocBusyState {
    // A long whole-page operation runs (resample, trim, rotate, layer conversion).
    bool pageBusy = false;
    // The view computes a filter preview.
    bool filterPreview = false;
    // The layer panel shows one layer alone on the canvas.
    bool layerPreviewShowing = false;
    bool strokeInProgress = false;
};

// Pointer moves always reach the controller; everything else waits while the page is busy or a
// filter preview is computed; keys also while a layer preview is shown, the wheel while a
// stroke is drawn.
bool DocInputAccepted(TDocInput input, const TDocBusyState& state);

struct TPopupRelease {
    TDocMouseButton button = TDocMouseButton::Left;
    // The release point in client pixels.
    int x = 0;
    int y = 0;
    // The press point as the input dispatcher recorded it.
    double dispatcherPressX = 0;
    double dispatcherPressY = 0;
    // The press point and the middle button's press tick as the window recorded them.
    int pressX = 0;
    int pressY = 0;
    uint32_t middlePressTick = 0;
    uint32_t now = 0;
    // No key of the document's key sequence is held.
    bool noKeydown = true;
};

// A right click released exactly where it went down, or a middle click released within 9
// pixels and 299 milliseconds, opens the popup; never while a key is held.
bool PopupWanted(const TPopupRelease& release);

// The pointer counts as inside a view of width x height when it lies at least margin pixels
// inside its edges. The document's canvas keeps the margin below (device pixels), so that the
// brush cursor leaves before the pointer crosses the frame; the panels' lists keep none.
constexpr int kCanvasCursorMargin = 2;
bool CursorInsideView(double x, double y, int width, int height, int margin);

// An Alt release this long after the document's last key event goes to its dispatcher; an
// earlier one is left to the document window's own key handling.
constexpr uint32_t kAltReleaseQuietMs = 401;
bool AltReleaseToDispatcher(uint32_t now, uint32_t lastKeyTick);

// The eraser end: with "TailMode" 1, turning the pen over switches to the eraser (not while a
// button is held; the selection pen stays the tool, but the switch counts); turning it back
// restores the tool chosen by hand, once no stroke is running. Reloading the settings forces the
// normal state.
class CPenTail {
public:
    enum TAction { None, ToEraser, Restore };

    // altitude below 0: the eraser end faces the tablet.
    TAction Step(double altitude, int tailMode, bool stroking, bool buttonHeld);
    bool Switched() const { return m_switched; }
    void Reset() { m_switched = false; }

private:
    bool m_switched = false;
};

} // namespace kiln
