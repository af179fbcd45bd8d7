#pragma once
// Key lists that the settings object's loader and writer share.
#include "core/control/main_config.h"

#include <string>

namespace kiln {

struct TTabKey {
    const char* key;
    bool CMainConfig::*flag;
};

// The Tab-key flags in the order of the settings file.
inline constexpr TTabKey kTabKeys[] = {
    {"TabNavi", &CMainConfig::TabNavi},
    {"TabLayer", &CMainConfig::TabLayer},
    {"TabObject", &CMainConfig::TabObject},
    {"TabBrush", &CMainConfig::TabBrush},
    {"TabBrushControl", &CMainConfig::TabBrushControl},
    {"TabColor", &CMainConfig::TabColor},
    {"TabPalette", &CMainConfig::TabPalette},
    {"TabToolbar", &CMainConfig::TabToolbar},
    {"TabControl", &CMainConfig::TabControl},
    {"TabAlign", &CMainConfig::TabAlign},
    {"TabProject", &CMainConfig::TabProject},
    {"TabUndo", &CMainConfig::TabUndo},
};

inline constexpr char kPaletteFolder[] = "Palette";
// Slot 0's key is two underscores, its default text two hyphens.
inline constexpr const char* kPaletteKeys[CMainConfig::kPaletteLabelCount] = {"__", "A", "B", "C", "D", "E"};
inline constexpr const wchar_t* kPaletteDefaults[CMainConfig::kPaletteLabelCount] = {L"--", L"A", L"B",
                                                                                     L"C",  L"D", L"E"};

// "LayerName1", "RecentFont10": a numbered list's key for entry index (from 0).
inline std::string NumberedKey(const char* prefix, int index) {
    return prefix + std::to_string(index + 1);
}

} // namespace kiln
