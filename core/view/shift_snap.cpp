#include "core/view/shift_snap.h"

#include "core/base/key_state.h"
#include "core/base/numeric.h"
#include "core/view/manga_view.h"

#include <cmath>
#include <cstdlib>

namespace kiln {

namespace {

// Truncated to whole page pixels; a value a rounding error short of a whole number (a turn by
// exactly 90 degrees gives 9.999999999 for 10) counts as that number.
int WholePixel(double v) {
    const double nearest = std::round(v);
    return TruncToInt(std::fabs(v - nearest) < 1e-7 ? nearest : v);
}

} // namespace

void ShiftSnap(const CMangaView* view, int ax, int ay, int& x, int& y) {
    if (!ModifierKeydown(MK_Shift)) return;
    if (view->Info().Rot() == 0.0) {
        if (std::abs(int64_t{ay} - y) < std::abs(int64_t{ax} - x))
            y = ay;
        else
            x = ax;
        return;
    }
    double acx = 0, acy = 0, pcx = 0, pcy = 0;
    view->ImageToClient(ax, ay, &acx, &acy);
    view->ImageToClient(x, y, &pcx, &pcy);
    if (std::abs(acx - pcx) > std::abs(acy - pcy))
        pcy = acy;
    else
        pcx = acx;
    double ix = 0, iy = 0;
    view->ClientToImage(pcx, pcy, &ix, &iy);
    x = WholePixel(ix);
    y = WholePixel(iy);
}

void NoShiftSnap(int ax, int ay, int& x, int& y) {
    if (ModifierKeydown(MK_Shift)) return;
    if (std::abs(int64_t{ay} - y) >= std::abs(int64_t{ax} - x))
        x = ax;
    else
        y = ay;
}

} // namespace kiln
