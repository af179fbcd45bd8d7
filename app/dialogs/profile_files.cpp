/*
 * Finds the folders that may hold ICC profiles, lists them into a CColorProfiles, and reads single
 * profile files. Checking and loading share ReadProfile, which opens the file, tests its contents
 * and compares the colour space. Loading then hands the same bytes to the page's colour
 * management, so a file that fails the test does not reach it.
 */
#include "app/dialogs/profile_files.h"

#include "app/i18n/message_tables.h"
#include "core/base/file_read.h"
#include "core/base/path_text.h"
#include "core/engine/color_profiles.h"
#include "core/engine/manga_engine_cms.h"

#include <algorithm>
#include <cstdlib>

namespace kiln {

namespace fs = std::filesystem;

std::vector<fs::path> SystemIccFolders() {
    std::vector<fs::path> candidates{"/usr/share/color/icc"};
    if (const char* home = std::getenv("HOME"); home && *home) {
        candidates.push_back(fs::path(home) / ".local/share/icc");
        candidates.push_back(fs::path(home) / ".color/icc");
    }
    std::vector<fs::path> folders, seen;
    for (const fs::path& folder : candidates) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        const fs::path real = fs::canonical(folder, ec);
        // Folders are compared by their resolved path but returned as first written. If
        // ~/.color/icc links to ~/.local/share/icc, only the latter is returned, and its profiles
        // are not listed twice.
        if (ec || std::find(seen.begin(), seen.end(), real) != seen.end()) continue;
        seen.push_back(real);
        folders.push_back(folder);
    }
    return folders;
}

void ListProfiles(CColorProfiles& profiles, const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) profiles.AddProfileFolder(folder);
}

std::wstring UnreadableProfileMessage(const fs::path& path) {
    return MainStr(34) + L"\n\n" + PathText(path);
}

namespace {

TProfileLoad ReadProfile(CFileRead& file, const fs::path& path, bool cmyk, std::string* description) {
    if (!file.Open(path)) return TProfileLoad::Unreadable;
    int isCMYK = -1;
    std::string name;
    if (!CMangaEngineCMS::CheckICCProfile(file.data, file.size, isCMYK, name))
        return TProfileLoad::NotProfile;
    // Only an isCMYK of exactly 1 counts as CMYK. The description is written after this test, so a
    // failure leaves the caller's string as it was.
    if ((isCMYK == 1) != cmyk) return TProfileLoad::WrongSpace;
    if (description) *description = name;
    return TProfileLoad::Loaded;
}

} // namespace

TProfileLoad CheckProfileFile(const fs::path& path, bool cmyk, std::string* description) {
    CFileRead file;
    return ReadProfile(file, path, cmyk, description);
}

TProfileLoad LoadProfileFile(CMangaEngineCMS* cms, const fs::path& path, bool cmyk) {
    // The reader lives here and not in ReadProfile, because its data is needed again for the
    // opening below.
    CFileRead file;
    if (const TProfileLoad read = ReadProfile(file, path, cmyk, nullptr); read != TProfileLoad::Loaded)
        return read;
    const bool opened =
        cmyk ? cms->OpenProfileCMYK(file.data, file.size) : cms->OpenProfileRGB(file.data, file.size);
    return opened ? TProfileLoad::Loaded : TProfileLoad::NotProfile;
}

} // namespace kiln
