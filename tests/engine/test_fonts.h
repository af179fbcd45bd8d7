#pragma once
// The fonts the text tests draw with: a fontconfig set of exactly IPAGothic and DejaVu Sans,
// made current for the whole test program, so that results do not depend on what else the
// machine has installed. A test may make another set current and put this one back after it.
#include "core/engine/font_faces.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <initializer_list>

namespace kiln::test {

inline constexpr const char* kIpaGothicFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
// IPAGothic's proportional sister: the same characters, Latin letters of their own widths.
inline constexpr const char* kIpaPGothicFile = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
inline constexpr const char* kDejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Makes a set of exactly these font files current.
inline void UseFontFiles(std::initializer_list<const char*> files) {
    FcConfig* config = FcConfigCreate();
    for (const char* file : files) FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file));
    FcConfigSetCurrent(config);
    FcConfigDestroy(config); // the current set keeps its own reference
    ResetFontCache();
    // fontconfig frees its current set only when asked; the leak checker would report it.
    static const bool freedAtExit = std::atexit([] { FcFini(); }) == 0;
    (void)freedAtExit;
}

inline void UseStandardTestFonts() {
    UseFontFiles({kIpaGothicFile, kDejaVuSansFile});
}

inline void UseTestFonts() {
    static const bool installed = (UseStandardTestFonts(), true);
    (void)installed;
}

} // namespace kiln::test
