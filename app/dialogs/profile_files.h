#pragma once
// Where the program finds installed ICC profiles, and reading one profile file into a page's
// colour management. A listed profile whose file is gone by the time it is used leaves the
// page's profile as it was, and the user is told which file could not be read.
#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

class CColorProfiles;
class CMangaEngineCMS;

// The system's colour folders that exist: "/usr/share/color/icc", "~/.local/share/icc" and
// "~/.color/icc", each once even when linked to another.
std::vector<std::filesystem::path> SystemIccFolders();
// The RGB and CMYK profiles of the folders, sub-folders included, in this order.
void ListProfiles(CColorProfiles& profiles, const std::vector<std::filesystem::path>& folders);

// The message for a profile file that cannot be read: "Failed to read the file" and the path.
std::wstring UnreadableProfileMessage(const std::filesystem::path& path);

enum class TProfileLoad {
    // Read and of the right colour space (and, when loading, opened).
    Loaded,
    // The file is missing or unreadable: nothing changed.
    Unreadable,
    // An ICC profile of the other of RGB and CMYK: nothing changed.
    WrongSpace,
    // Not an RGB or CMYK profile at all: nothing changed.
    NotProfile,
};

// Checks that the file holds an RGB profile (cmyk false) or a CMYK profile (cmyk true); on
// success its description, when asked for.
TProfileLoad CheckProfileFile(const std::filesystem::path& path, bool cmyk, std::string* description);
// Opens the file as the page's RGB profile (cmyk false) or CMYK profile (cmyk true). The
// transforms are not rebuilt.
TProfileLoad LoadProfileFile(CMangaEngineCMS* cms, const std::filesystem::path& path, bool cmyk);

} // namespace kiln
