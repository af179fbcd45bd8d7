// Where the page's colour management finds profiles besides documents: pictures with an
// embedded profile and the system's folders of installed profiles.
#include "core/base/path_text.h"
#include "core/engine/icc_profile_scan.h"
#include "core/engine/manga_engine_cms.h"

#include <cstdlib>
#include <cstring>
#include <system_error>

namespace kiln {

bool CMangaEngineCMS::TakeEmbeddedProfile(const std::vector<uint8_t>& bytes) {
    // A picture's profile describes its RGB pixels; one of another colour space is no use as
    // the page's RGB profile and must not replace the one the page has.
    int isCMYK = -1;
    std::string found;
    if (!CheckICCProfile(bytes.data(), bytes.size(), isCMYK, found) || isCMYK != 0) return false;
    if (!OpenProfileRGB(bytes.data(), bytes.size())) return false;
    RefreshTransform();
    if (CanTransformDisp()) enabled = true;
    return true;
}

bool CMangaEngineCMS::OpenProfilePNG(const std::filesystem::path& path) {
    CFileByteSource src;
    std::vector<uint8_t> bytes;
    return src.Open(path) && ScanPngIccProfile(src, bytes) && TakeEmbeddedProfile(bytes);
}

bool CMangaEngineCMS::OpenProfileJpeg(const std::filesystem::path& path) {
    CFileByteSource src;
    std::vector<uint8_t> bytes;
    return src.Open(path) && ScanJpegIccProfile(src, bytes) && TakeEmbeddedProfile(bytes);
}

bool CMangaEngineCMS::CheckPngChunkType(const char* a, const char* b) {
    return std::memcmp(a, b, 4) == 0;
}

std::wstring CMangaEngineCMS::GetICCDirectory() {
    std::vector<std::filesystem::path> folders{"/usr/share/color/icc"};
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.push_back(std::filesystem::path(home) / ".local/share/icc");
        folders.push_back(std::filesystem::path(home) / ".color/icc");
    }
    for (const auto& folder : folders) {
        std::error_code ec;
        if (std::filesystem::is_directory(folder, ec)) return PathText(folder);
    }
    return {};
}

} // namespace kiln
