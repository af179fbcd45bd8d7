#pragma once
// The stored thumbnail and page size of a document, read without its layers: from a
// ".wqd"/".wqdbin" pair (or any XML file with a packer at an offset), from XML already in
// memory, or from a ".wqm". Only the XML and the one "thumb" record are read.
#include "core/image/image32.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace kiln {

// A stored thumbnail larger than this on a side is refused (the writer stores 256 at most).
constexpr int kMaxThumbSide = 1024;

// Page size into *width, *height (0 for an absent value) when the XML has a root "Tolvex";
// the thumbnail into image only when its record holds all width x height x 4 bytes, which is
// checked before anything is read or allocated. True only when the thumbnail was read.
bool OpenWQDThumbFast(CImage32* image, std::string_view xml, const std::filesystem::path& packerPath,
                      int64_t packerStart, int* width, int* height);
// The same from an XML file, after checking that the packer file ends at packerEnd.
bool OpenWQDThumb(CImage32* image, const std::filesystem::path& xmlPath,
                  const std::filesystem::path& packerPath, int64_t packerStart, int64_t packerEnd, int* width,
                  int* height);
// A ".wqm"'s: false, image and sizes untouched, when its header or XML part cannot be read;
// otherwise true, also for a document without a stored thumbnail (image then untouched).
bool OpenWQMThumb(CImage32* image, const std::filesystem::path& path, int* width, int* height);

} // namespace kiln
