#pragma once
// The repaint states callers use besides the standard one (a default-made CUpdateViewState).
#include "core/control/update_view_state.h"

namespace kiln {

// The hand (Space) starts: the margin bitmap is rendered afresh for the scroll that follows.
inline CUpdateViewState HandStartState() {
    CUpdateViewState s;
    s.quick = true;
    s.renewMargin = true;
    return s;
}
// A hand scroll step: the margin bitmap is shifted while it covers the window.
inline CUpdateViewState HandMoveState() {
    CUpdateViewState s;
    s.quick = true;
    return s;
}
// A rotation shown while it turns.
inline CUpdateViewState RotatingState() {
    CUpdateViewState s;
    s.quick = true;
    s.rotating = true;
    return s;
}
// Before a curve-ruler edit: the back buffer is refreshed without guides and not shown.
inline CUpdateViewState BeforeCurveOpState() {
    CUpdateViewState s;
    s.guides = false;
    s.present = false;
    return s;
}
// A drag zoom: no vector-cache refresh, no anti-aliasing.
inline CUpdateViewState DragZoomState() {
    CUpdateViewState s;
    s.refresh = false;
    return s;
}
// The half-size render of the fast repaint, which its caller shows.
inline CUpdateViewState HalfSizeState() {
    CUpdateViewState s;
    s.present = false;
    return s;
}

} // namespace kiln
