#pragma once
// The colour management of one page: up to three ICC profiles (display, CMYK, the document's
// RGB), each kept with its bytes for saving, and the transforms built from them on demand:
// display (RGB to display), CMYK (RGB to 16-bit CMYK) and proof (CMYK to display). Views and
// printing pass composited images through TransformAuto, which shows them either through the
// display profile or as a CMYK soft proof; the CMYK export converts pixels with RGB8_To_CMYK16.
// Profiles embedded in PNG and JPEG files can be taken as the RGB profile.
#include "core/base/nrect.h"
#include "core/image/image32.h"

#include <lcms2.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

class CMangaEngineCMS {
public:
    // Profile slots and the transforms, by the index every slot and transform call takes.
    static constexpr int kSlotDisp = 0;
    static constexpr int kSlotCMYK = 1;
    static constexpr int kSlotRGB = 2;
    static constexpr int kTransformDisp = 0;
    static constexpr int kTransformCMYK = 1;
    static constexpr int kTransformProof = 2;

    CMangaEngineCMS() = default;
    ~CMangaEngineCMS();
    CMangaEngineCMS(const CMangaEngineCMS&) = delete;
    CMangaEngineCMS& operator=(const CMangaEngineCMS&) = delete;

    // Opens a copy of each profile src holds (slots src lacks keep theirs), takes its settings
    // and rebuilds the transforms.
    void Copy(const CMangaEngineCMS* src);

    // Profiles --------------------------------------------------------------------------------
    // Replaces the slot's profile by the bytes; false, leaving the slot empty, when they are not
    // a profile, and false without a change for a slot above 2. Transforms are not rebuilt.
    bool OpenProfile(int slot, const void* data, uint64_t size);
    bool OpenProfileDisp(const void* data, uint64_t size) { return OpenProfile(kSlotDisp, data, size); }
    bool OpenProfileCMYK(const void* data, uint64_t size) { return OpenProfile(kSlotCMYK, data, size); }
    bool OpenProfileRGB(const void* data, uint64_t size) { return OpenProfile(kSlotRGB, data, size); }
    void ClearProfile(int slot);
    void ClearProfileDisp() { ClearProfile(kSlotDisp); }
    void ClearProfileCMYK() { ClearProfile(kSlotCMYK); }
    void ClearProfileRGB() { ClearProfile(kSlotRGB); }
    bool HasProfileDisp() const { return profile[kSlotDisp] != nullptr; }
    bool HasProfileCMYK() const { return profile[kSlotCMYK] != nullptr; }
    bool HasProfileRGB() const { return profile[kSlotRGB] != nullptr; }
    cmsHPROFILE ProfileDisp() const { return profile[kSlotDisp]; }
    cmsHPROFILE ProfileCMYK() const { return profile[kSlotCMYK]; }
    cmsHPROFILE ProfileRGB() const { return profile[kSlotRGB]; }
    // The bytes each profile was opened from (documents store the RGB and CMYK ones).
    const std::vector<uint8_t>& ProfileDataDisp() const { return data[kSlotDisp]; }
    const std::vector<uint8_t>& ProfileDataCMYK() const { return data[kSlotCMYK]; }
    const std::vector<uint8_t>& ProfileDataRGB() const { return data[kSlotRGB]; }
    std::string ProfileNameDisp() const { return name[kSlotDisp]; }
    std::string ProfileNameCMYK() const { return name[kSlotCMYK]; }
    std::string ProfileNameRGB() const { return name[kSlotRGB]; }

    // True, with the description and isCMYK 0 or 1, for an RGB or CMYK profile; a profile of
    // another colour space gives its name but false and leaves isCMYK.
    static bool CheckICCProfile(const void* data, uint64_t size, int& isCMYK, std::string& name);
    // The description of an open profile, at most 255 characters.
    static std::string GetProfileName(cmsHPROFILE profile);

    // Settings; callers follow changes with RefreshTransform ------------------------------------
    bool Enabled() const { return enabled; }
    void SetEnabled(bool on) { enabled = on; }
    bool CMYKSoftProof() const { return softProof; }
    void SetCMYKSoftProof(bool on) { softProof = on; }
    // 0 perceptual, 1 saturation, 2 relative colorimetric, 3 absolute colorimetric.
    int Intent() const { return intent; }
    void SetIntent(int value) { intent = value; }
    bool BlackPoint() const { return blackPoint; }
    void SetBlackPoint(bool on) { blackPoint = on; }
    // The intent and flags as Little CMS takes them; an unknown intent is perceptual.
    int IntentLCMS() const;
    uint32_t TransformFlagLCMS() const;
    // Lets transforms that failed be tried again.
    void InitBadTransform() { bad = {}; }

    // Transforms --------------------------------------------------------------------------------
    void FreeTransform();
    // Deletes all three, forgets failures, and builds each one whose profiles are open.
    void RefreshTransform();
    // Builds transform index when it is missing and its two profiles are open.
    void CreateTransform(int index);
    void CreateTransformAll();
    bool CanTransform(int index);
    bool CanTransformDisp() { return CanTransform(kTransformDisp); }
    // The CMYK and the proof transform both exist (built when possible).
    bool CanTransformCMYK();
    // Runs transform index over count pixels of its input format. False, marking the transform
    // failed, when it cannot be built; false at once for a failed one or an index above 2.
    bool Transform(int index, const void* in, void* out, uint64_t count);

    // Image conversion (alpha never changes) ----------------------------------------------------
    // With colour management on and a display transform possible: the soft proof when it is
    // on and possible, else the display conversion.
    void TransformAuto(CImage32* image);
    void TransformAuto(CImage32* image, const NRECT& rect);
    void TransformDisp(CImage32* image, const NRECT& rect);
    void TransformSoftProof(CImage32* image, const NRECT& rect);
    // count R, G, B byte triples into 16-bit C, M, Y, K quadruples, while the soft proof is on
    // and a display transform exists. False when nothing was written.
    bool RGB8_To_CMYK16(const void* in, void* out, int count);

    // Profile sources ---------------------------------------------------------------------------
    // Take the RGB profile embedded in a PNG ("iCCP") or JPEG (APP2) file as the RGB profile
    // and switch colour management on when a display transform can be made. False when the
    // file holds no RGB profile that opens; then nothing changes.
    bool OpenProfilePNG(const std::filesystem::path& path);
    bool OpenProfileJpeg(const std::filesystem::path& path);
    // The first four bytes of a and b are equal.
    static bool CheckPngChunkType(const char* a, const char* b);
    // The first existing folder of installed colour profiles; empty when there is none.
    static std::wstring GetICCDirectory();

private:
    // Transform index's source and target profiles and pixel formats.
    struct TTransformSides {
        int from;
        cmsUInt32Number fromFormat;
        int to;
        cmsUInt32Number toFormat;
    };
    static TTransformSides Sides(int index);
    // Runs transform index over one row, building it when missing; false marks it failed.
    bool TransformRow(int index, const void* in, void* out, int count);
    // Takes an embedded profile found in a picture file.
    bool TakeEmbeddedProfile(const std::vector<uint8_t>& bytes);

    bool enabled = false;
    bool softProof = false;
    int intent = 0;
    bool blackPoint = true;
    std::array<cmsHTRANSFORM, 3> transform = {};
    std::array<cmsHPROFILE, 3> profile = {};
    std::array<std::string, 3> name;
    std::array<std::vector<uint8_t>, 3> data;
    std::array<bool, 3> bad = {};
};

} // namespace kiln
