/*
 * Answers come from the passed values alone, except in the pen tail, whose one flag carries over
 * between steps so that a turn of the pen is reported once and not again at each step.
 */
#include "app/document/doc_input_rules.h"

#include <cstdlib>

namespace kiln {

TButtonMapping MapMouseButton(TDocMouseButton button) {
    switch (button) {
    case TDocMouseButton::Right:
        return {2, 5};
    case TDocMouseButton::Middle:
        return {4, 4};
    case TDocMouseButton::Left:
        break;
    }
    return {1, 3};
}

bool DocInputAccepted(TDocInput input, const TDocBusyState& state) {
    if (input == TDocInput::Move) return true;
    if (state.pageBusy || state.filterPreview) return false;
    if ((input == TDocInput::KeyDown || input == TDocInput::KeyUp) && state.layerPreviewShowing) return false;
    if (input == TDocInput::Wheel && state.strokeInProgress) return false;
    return true;
}

bool PopupWanted(const TPopupRelease& r) {
    if (!r.noKeydown) return false;
    switch (r.button) {
    case TDocMouseButton::Right:
        return r.x == r.dispatcherPressX && r.y == r.dispatcherPressY;
    case TDocMouseButton::Middle:
        // The tick wraps like any unsigned counter, so the difference stays right across it.
        return std::abs(r.pressX - r.x) <= 9 && std::abs(r.pressY - r.y) <= 9 &&
               static_cast<uint32_t>(r.now - r.middlePressTick) <= 299;
    case TDocMouseButton::Left:
        break;
    }
    return false;
}

bool CursorInsideView(double x, double y, int width, int height, int margin) {
    // With width 100 and margin 2, x counts from 2 up to but not including 98.
    return x >= margin && x < width - margin && y >= margin && y < height - margin;
}

bool AltReleaseToDispatcher(uint32_t now, uint32_t lastKeyTick) {
    // Unsigned subtraction holds across the tick's wrap: 0x100 less 0xFFFFFF00 gives 512, which
    // passes.
    return now - lastKeyTick >= kAltReleaseQuietMs;
}

CPenTail::TAction CPenTail::Step(double altitude, int tailMode, bool stroking, bool buttonHeld) {
    if (m_switched) {
        // The flag stays set through a stroke, so a later step can still restore; tailMode is not
        // consulted here, so changing it cannot block the way back.
        if (altitude < 0 || stroking) return None;
        m_switched = false;
        return Restore;
    }
    if (buttonHeld || tailMode != 1 || altitude >= 0) return None;
    m_switched = true;
    return ToEraser;
}

} // namespace kiln
