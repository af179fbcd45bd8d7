/*
 * Tells from each press and the one remembered before it whether the two make a double tap.
 */
#include "app/document/double_tap.h"

#include <algorithm>
#include <cmath>

bool CDoubleTap::Press(int button, double x, double y, uint64_t timeMs, int intervalMs, double distance) {
    // The timeMs >= m_time test keeps the unsigned subtraction from wrapping when a press is
    // stamped earlier.
    const bool second = m_armed && button == m_button && timeMs >= m_time &&
                        timeMs - m_time <= uint64_t(std::max(0, intervalMs)) &&
                        std::hypot(x - m_x, y - m_y) <= distance;
    m_armed = !second;
    m_button = button;
    m_x = x;
    m_y = y;
    m_time = timeMs;
    return second;
}
