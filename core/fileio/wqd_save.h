#pragma once
// The document writer: one page as the document tree ("Tolvex" with its page values, thumbnail,
// rulers, guides, colour profiles, comic guide and layers) printed into an XML file, with every
// binary record (thumbnail, profiles, layer pixel blocks, material pictures) streamed into a
// packer while the tree is built. Neither file is replaced before both are complete.
#include "core/engine/manga_engine.h"
#include "core/fileio/wqd_save_info.h"

#include <filesystem>

namespace kiln {

// Saves page as the XML file at xmlPath and the packer file at packerPath (or into info's
// outside packer, leaving packerPath alone). True when every record and the XML file were
// written; otherwise false with info->error saying why, and the files on disk as they were.
// The page's creation time is stamped on its first save and its revision counter is raised by
// every save that gets past opening the packer.
bool SaveWQDProject(CMangaEngine* page, const std::filesystem::path& xmlPath,
                    const std::filesystem::path& packerPath, CWQDSaveInfo* info);
// The same with the packer beside the XML file, its extension replaced by ".wqdbin".
bool SaveWQDProject(CMangaEngine* page, const std::filesystem::path& xmlPath, CWQDSaveInfo* info);

// The current time in seconds since 1970 that the writer stamps; tests install their own.
using TWQDClock = int64_t (*)();
void SetWQDSaveClock(TWQDClock clock);

} // namespace kiln
