/*
 * Brings stored settings into usable ranges and moves the palette labels between this object and
 * the label file in memory.
 */
#include "core/control/main_config.h"

#include "core/control/main_config_keys.h"

#include <algorithm>

namespace kiln {

int MendedJpegQuality(int quality) {
    // 0 becomes 5 and 100 becomes 95.
    return std::clamp(quality, CMainConfig::kMinJpegQuality, CMainConfig::kMaxJpegQuality);
}

int MendedThumbWidth(int width) {
    // 0 falls back to 256 rather than to the nearest valid width, while 1 stays.
    return width < 1 ? 256 : width;
}

int MendedGridZoom(int interval) {
    return interval < 1 ? 8 : interval;
}

void CMainConfig::LoadConfigLabel() {
    for (int i = 0; i < kPaletteLabelCount; ++i) {
        PaletteLabel[i] = kPaletteDefaults[i];
        ConfigGetStrW(label, kPaletteFolder, kPaletteKeys[i], PaletteLabel[i]);
    }
}

void CMainConfig::SaveConfigLabel() {
    for (int i = 0; i < kPaletteLabelCount; ++i)
        ConfigSetStrW(label, kPaletteFolder, kPaletteKeys[i], PaletteLabel[i]);
}

} // namespace kiln
