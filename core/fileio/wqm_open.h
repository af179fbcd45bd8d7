#pragma once
// Reading a ".wqm": its XML part taken into memory after the header is checked, the packer
// part read in place from 20 + L, and the strict check that a file is whole.
#include "core/base/progress.h"
#include "core/engine/font_list.h"
#include "core/fileio/wqd_open_info.h"

#include <filesystem>
#include <string>

namespace kiln {

class CMangaEngine;

// Checks the magic and the reserved word and reads the XML part into xml (only when the file
// holds it whole); packerStart = 20 + L, packerEnd = packerStart + P, both in 64 bits.
bool OpenWQMPrepareMem(const std::filesystem::path& path, std::string* xml, int64_t* packerStart,
                       int64_t* packerEnd);

// The whole document into page (see OpenWQDProject); no temporary file is made.
bool OpenWQMProject(CMangaEngine* page, const std::filesystem::path& path, const CFontList* fonts,
                    CWQDOpenInfo* info, TProgressCallback callback);

// The plain check, an XML part that parses, and the pixel block of every 32-bit, 8-bit, 1-bit
// and text layer present in the packer part.
bool IsValidWQMFileStrict(const std::filesystem::path& path);

} // namespace kiln
