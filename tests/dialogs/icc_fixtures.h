#pragma once
// ICC profiles for the colour dialogs' tests: the system's sRGB, Adobe RGB and Ghostscript CMYK
// files, and grey and Lab profiles made by Little CMS.
#include "base/test_files.h"
#include "core/engine/manga_engine_cms.h"
#include "engine/system_profiles.h"

#include <lcms2.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kiln::test {

inline void WriteGrayProfile(const std::filesystem::path& path) {
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), gamma);
    cmsSaveProfileToFile(profile, path.c_str());
    cmsCloseProfile(profile);
    cmsFreeToneCurve(gamma);
}

inline void WriteLabProfile(const std::filesystem::path& path) {
    cmsHPROFILE profile = cmsCreateLab4Profile(nullptr);
    cmsSaveProfileToFile(profile, path.c_str());
    cmsCloseProfile(profile);
}

// A system colour folder with a sub-folder holding sRGB, CMYK, grey (".icm") and Lab, and an
// "icc_profile" folder holding Adobe RGB.
struct IccFolders {
    IccFolders() {
        std::filesystem::create_directories(system / "vendor");
        std::filesystem::create_directories(own);
        std::filesystem::copy_file(kSystemSRGB, system / "vendor" / "sRGB.icc");
        std::filesystem::copy_file(kSystemCMYK, system / "cmyk.ICC");
        WriteGrayProfile(system / "vendor" / "gray.icm");
        WriteLabProfile(system / "lab.icc");
        std::filesystem::copy_file(kSystemAdobeRGB, own / "adobe.icc");
    }
    std::vector<std::filesystem::path> Folders() const { return {system, own}; }

    TempFolder root;
    std::filesystem::path system = root / "color";
    std::filesystem::path own = root / "icc_profile";
};

inline void OpenSlot(CMangaEngineCMS& cms, int slot, const std::filesystem::path& file) {
    const std::vector<unsigned char> bytes = ReadBytes(file);
    cms.OpenProfile(slot, bytes.data(), bytes.size());
}

} // namespace kiln::test
