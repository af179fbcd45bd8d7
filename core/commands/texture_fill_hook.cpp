/*
 * Holds one shared table of fill entry points, null until SetTextureFills replaces it whole.
 */
#include "core/commands/texture_fill_hook.h"

namespace kiln {

namespace {

TTextureFills g_fills;

} // namespace

void SetTextureFills(const TTextureFills& fills) {
    g_fills = fills;
}

const TTextureFills& TextureFills() {
    return g_fills;
}

} // namespace kiln
