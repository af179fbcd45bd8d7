#pragma once
// The installed RGB and CMYK profiles the colour-management dialog offers: the paths and
// descriptions of the ".icc" and ".icm" files it was given, each in the list of its colour
// space.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

class CColorProfiles {
public:
    void ClearProfile();
    // Adds the file when it is an RGB or CMYK profile; anything else is passed over.
    void AddProfile(const std::filesystem::path& path);
    // Adds every ".icc" and ".icm" file (any case) of the folder and its subfolders, in name
    // order; a missing or unreadable folder adds nothing.
    void AddProfileFolder(const std::filesystem::path& folder);
    // Cuts descriptions longer than length characters to length and appends "...".
    void AbbreviateName(uint64_t length);

    std::vector<std::wstring> rgbPaths;
    std::vector<std::string> rgbNames;
    std::vector<std::wstring> cmykPaths;
    std::vector<std::string> cmykNames;
};

} // namespace kiln
