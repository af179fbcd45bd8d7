#pragma once
// Double taps of the pen. The canvas takes the pen's own events, so Qt makes no mouse events and
// no double clicks from them: the pen road counts its taps itself, with the desktop's
// double-click time and distance, so that a polygon, a lasso or a curve ruler ends and the turn
// resets with the pen as with the mouse.
#include <cstdint>

class CDoubleTap {
public:
    // A press of button at (x, y) at timeMs: true when it is the second tap of a double tap
    // (the same button, within intervalMs and distance of the first). A third tap starts anew.
    bool Press(int button, double x, double y, uint64_t timeMs, int intervalMs, double distance);

private:
    bool m_armed = false;
    int m_button = 0;
    double m_x = 0;
    double m_y = 0;
    uint64_t m_time = 0;
};
