/*
 * Collects ICC profiles into two pairs of lists, RGB and CMYK, each pair holding paths and display
 * names. A path and its name share an index, so both lists of a pair must change together. Adding
 * appends without looking for duplicates; ClearProfile starts afresh.
 */
#include "core/engine/color_profiles.h"

#include "core/base/file_read.h"
#include "core/base/path_text.h"
#include "core/engine/manga_engine_cms.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace kiln {

namespace fs = std::filesystem;

void CColorProfiles::ClearProfile() {
    rgbPaths.clear();
    rgbNames.clear();
    cmykPaths.clear();
    cmykNames.clear();
}

void CColorProfiles::AddProfile(const fs::path& path) {
    CFileRead file;
    if (!file.Open(path)) return;
    int isCMYK = -1;
    std::string description;
    if (!CMangaEngineCMS::CheckICCProfile(file.data, file.size, isCMYK, description)) return;
    (isCMYK ? cmykPaths : rgbPaths).push_back(PathText(path));
    (isCMYK ? cmykNames : rgbNames).push_back(description);
}

void CColorProfiles::AddProfileFolder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that cannot be opened sets ec and adds nothing; an error while advancing ends the
    // walk but keeps the files found so far.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        // Kept apart from ec so that one unreadable entry does not stop the walk.
        std::error_code fileError;
        if ((ext == ".icc" || ext == ".icm") && it->is_regular_file(fileError)) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the list order repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) AddProfile(file);
}

// Lengths count bytes, without the dots: with 10, a 12-byte name becomes 13 bytes, and a 10-byte
// one stays.
void CColorProfiles::AbbreviateName(uint64_t length) {
    for (auto* names : {&rgbNames, &cmykNames})
        for (std::string& n : *names)
            if (n.size() > length) n = n.substr(0, length) + "...";
}

} // namespace kiln
