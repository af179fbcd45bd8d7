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

// Joins the pair into joined (a temporary on the target's file system) and renames it over
// target only when it passes the strict check; false, target untouched, otherwise.
bool JoinWQMInto(const std::filesystem::path& xmlPath, const std::filesystem::path& packerPath,
                 const std::filesystem::path& joined, const std::filesystem::path& target);

} // namespace kiln
