#pragma once
// The system's sRGB, Adobe RGB and Ghostscript CMYK profiles, installed with the build
// dependencies.
#include <filesystem>

namespace kiln::test {

inline const std::filesystem::path kSystemSRGB = "/usr/share/color/icc/colord/sRGB.icc";
inline const std::filesystem::path kSystemAdobeRGB = "/usr/share/color/icc/colord/AdobeRGB1998.icc";
inline const std::filesystem::path kSystemCMYK = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

} // namespace kiln::test
