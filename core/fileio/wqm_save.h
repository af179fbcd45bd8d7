#pragma once
// Saving a ".wqm": the page is written as a pair into a private folder beside the target, the
// pair is joined there, and the joined file takes the target's place only after it passes the
// strict check, so a failed or interrupted save never damages the old file.
#include "core/engine/manga_engine.h"
#include "core/fileio/wqd_save_info.h"

#include <filesystem>

namespace kiln {

// True when the target now holds the page. The private folder is removed in every case.
bool SaveWQMProject(CMangaEngine* page, const std::filesystem::path& target, CWQDSaveInfo* info);

} // namespace kiln
