/*
 * Stretches a rectangle to each added point; width grows before x moves, so the opposite edge
 * stays in place.
 */
#include "core/base/frect.h"

namespace kiln {

void FRECT::Add(double px, double py) {
    if (IsNull()) {
        Set(px, py, 0, 0);
        return;
    }
    if (px < x) {
        width += x - px;
        x = px;
    }
    if (py < y) {
        height += y - py;
        y = py;
    }
    if (px > x + width) width = px - x;
    if (py > y + height) height = py - y;
}

} // namespace kiln
