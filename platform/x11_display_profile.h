#pragma once
// The display's ICC profile on X11: colour managers (colord and others) publish the profile's
// bytes in the root window's _ICC_PROFILE property. The platform installs a lookup that writes
// them to a file in the settings folder for the colour-managed view; where there is no such
// property (Wayland, the offscreen platform, no colour manager) the path stays empty and the
// view works in sRGB.
#include <filesystem>

#include <xcb/xcb.h>

namespace kiln {

// Writes the ICC profile of the screen's root window to kDisplayProfileFile in folder and
// answers its path; empty when the property is missing, is not an ICC profile, is larger
// than kMaxDisplayProfileBytes or the file cannot be written.
std::filesystem::path X11DisplayProfile(xcb_connection_t* connection, int screen,
                                        const std::filesystem::path& folder);

inline constexpr char kDisplayProfileFile[] = "display_profile.icc";
inline constexpr size_t kMaxDisplayProfileBytes = size_t(16) << 20;

// Installs the lookup for NSetDisplayProfilePathAuto: on Qt's X11 platform the root window's
// profile of the default screen, written into settingsFolder; elsewhere an empty path.
void InstallDisplayProfileLookup(const std::filesystem::path& settingsFolder);

} // namespace kiln
