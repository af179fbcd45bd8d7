/*
 * Holds one program-wide refill callback and calls it on request, if set.
 */
#include "core/control/dither_refresh.h"

namespace kiln {

namespace {
TDitherTableRefresh g_refresh = nullptr;
} // namespace

void SetDitherTableRefresh(TDitherTableRefresh refresh) {
    g_refresh = refresh;
}

void RefreshDitherTable() {
    if (g_refresh) g_refresh();
}

} // namespace kiln
