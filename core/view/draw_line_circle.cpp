#include "core/view/draw_line_circle.h"

#include <cmath>
#include <numbers>

namespace kiln {

bool DrawLineCircle(CImage32* image, int cx, int cy, int r, TBpp32 colour, uint8_t opacity) {
    // About three samples per pixel of circumference.
    const int64_t n = int64_t(3.0 * std::numbers::pi * r);
    if (n <= 0) return true;
    double prevX = 0.0, prevY = 0.0;
    bool prevVertical = false;
    int firstX = 0, firstY = 0, lastX = 0, lastY = 0;
    for (int64_t k = 0; k <= n; ++k) {
        const double angle = (1.0 / double(n)) * 2.0 * std::numbers::pi * double(k);
        const double x = cx + 0.5 + std::cos(angle) * r;
        const double y = cy + 0.5 + std::sin(angle) * r;
        const int ix = int(std::floor(x)), iy = int(std::floor(y));
        // The closing samples come back to the start pixel, which is already drawn.
        if (k > 0 && ix == firstX && iy == firstY) continue;
        // A sample is drawn when it reaches a new pixel along the major axis of its step, or
        // when the major axis changes; never twice on the pixel just drawn.
        const bool vertical = std::fabs(y - prevY) > std::fabs(x - prevX);
        bool draw = k == 0 || vertical != prevVertical ||
                    (vertical ? iy != int(std::floor(prevY)) : ix != int(std::floor(prevX)));
        if (k > 0 && ix == lastX && iy == lastY) draw = false;
        if (draw) {
            image->PixelSetDA(ix, iy, colour, opacity);
            lastX = ix;
            lastY = iy;
        }
        if (k == 0) {
            firstX = ix;
            firstY = iy;
        }
        prevX = x;
        prevY = y;
        prevVertical = vertical;
    }
    return true;
}

} // namespace kiln
