#pragma once
// The fonts the text tests draw with: a fontconfig set of exactly IPAGothic and DejaVu Sans,
// made current for the whole test program, so that results do not depend on what else the
// machine has installed.
#include "core/engine/font_faces.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace kiln::test {

inline constexpr const char* kIpaGothicFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
inline constexpr const char* kDejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline void UseTestFonts() {
    static const bool installed = [] {
        FcConfig* config = FcConfigCreate();
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(kIpaGothicFile));
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(kDejaVuSansFile));
        FcConfigSetCurrent(config);
        FcConfigDestroy(config); // the current set keeps its own reference
        ResetFontCache();
        // fontconfig frees its current set only when asked; the leak checker would report it.
        std::atexit([] { FcFini(); });
        return true;
    }();
    (void)installed;
}

} // namespace kiln::test
