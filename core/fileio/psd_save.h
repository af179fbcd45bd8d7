#pragma once
// Saving a page as a Photoshop document. SavePSD writes every layer as a layer record (folders
// as layer groups) with the page's composite as the merged image, or a page of one plain
// page-sized layer flat (Bitmap, Grayscale or RGB); SavePSD_CMYK writes the page flattened to
// 8-bit CMYK through its colour management. Both save through a temporary file, so a failed
// save leaves the old file as it was, and both leave the page as they found it.
#include "core/base/progress.h"
#include "core/fileio/psd_resources.h"

#include <filesystem>

namespace kiln {

class CImage32;
class CMangaEngine;

struct CSavePSDInfo {
    // Every channel PackBits-compressed instead of raw.
    bool compress = false;
    // 1- and 8-bit layers in opaque black or white by the luma of their colour.
    bool forceBlackWhite = false;
    // Screen-toned 8-bit layers as their grey density instead of their dots.
    bool ignoreHalftone = false;
};

// False, with the old file untouched, when the page is over 30000 pixels on a side, when the
// layers would not fit the format's 4 GiB layer section, when a needed background layer finds
// the stack full, or when any write fails. thumbnail (may be null) goes out as a JPEG through
// encoder.
bool SavePSD(const std::filesystem::path& path, CMangaEngine* page, const CSavePSDInfo& info,
             const CImage32* thumbnail, TPSDThumbEncoder encoder, TProgressCallback progress);
// The composite converted by the page's RGB-to-CMYK transform; false as well when that
// transform converts nothing. info is not read.
bool SavePSD_CMYK(const std::filesystem::path& path, CMangaEngine* page, const CSavePSDInfo& info,
                  const CImage32* thumbnail, TPSDThumbEncoder encoder, TProgressCallback progress);

} // namespace kiln
