// Feeds arbitrary bytes to the scanners of profiles embedded in PNG and JPEG files, and hands
// whatever they find to the profile check, as a picture's colour management would.
#include "core/engine/icc_profile_scan.h"
#include "core/engine/manga_engine_cms.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> profile;
    for (auto* scan : {&ScanPngIccProfile, &ScanJpegIccProfile}) {
        CMemoryByteSource src(data, size);
        if (scan(src, profile)) {
            int isCMYK = -1;
            std::string name;
            CMangaEngineCMS::CheckICCProfile(profile.data(), profile.size(), isCMYK, name);
        }
    }
    return 0;
}
