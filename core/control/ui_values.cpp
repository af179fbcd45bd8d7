/*
 * Two file-local variables back the accessors, with no locking.
 */
#include "core/control/ui_values.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

double g_uiMag = 1.0;
bool g_debugLayerID = false;

} // namespace

double UIMag() {
    return g_uiMag;
}

void SetUIMag(double m) {
    // The check comes first because std::clamp would hand a NaN back unchanged.
    if (!std::isnan(m)) g_uiMag = std::clamp(m, kMinUIMag, kMaxUIMag);
}

bool DebugLayerID() {
    return g_debugLayerID;
}

void SetDebugLayerID(bool on) {
    g_debugLayerID = on;
}

} // namespace kiln
