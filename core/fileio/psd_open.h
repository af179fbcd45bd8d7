#pragma once
// Opening a Photoshop document as a page: every layer record becomes a layer and layer groups
// become folders; a file without layer records becomes one layer from its merged image. Bitmap,
// Grayscale, Indexed, RGB and CMYK files of 8 bits per channel (1 for Bitmap), raw or
// PackBits. Every size, count and offset is checked against the file, and a file that fails a
// check is refused whole with false; a sound file in a form not read (16 bits a channel, ZIP
// compression, ...) is refused naming that form.
#include "core/base/progress.h"
#include "core/fileio/psd_unsupported.h"

#include <cstdint>
#include <filesystem>

namespace kiln {

class CMangaEngine;

struct COpenPSDInfo {
    // Each layer taken down to 8 or 1 bit when its pixels allow it without loss.
    bool optimize = true;
    // Every layer pixel becomes black whose opacity is its darkness: white turns transparent.
    bool greyAsInk = false;
    // Bits OR-ed in, never cleared.
    uint8_t warnings = 0;
    // Out: on false, what the file holds that is not read; None when it is damaged.
    TPSDUnsupported unsupported = TPSDUnsupported::None;
};

// A CMYK file without an embedded profile, converted by the plain formula.
constexpr uint8_t kPSDWarnNoProfile = 1;
// A CMYK file's profile taken while no display profile is set: converted to sRGB, colour
// management left off.
constexpr uint8_t kPSDWarnNoDisplay = 2;

// page is replaced by the file's content (a new page: on false it holds what was read so far).
// The progress callback is told before each layer record and each channel; false stops the read
// there (a flat file's merged image is read whole).
bool OpenPSD(const std::filesystem::path& path, CMangaEngine* page, COpenPSDInfo* info,
             TProgressCallback progress);

} // namespace kiln
