#pragma once
// Saving a ".wqm": the page is written as a pair into a private folder beside the target, the
// pair is joined into a temporary beside the target, and that takes the target's place only
// after it passes the strict check, so a failed or interrupted save never damages the old file.
#include "core/base/file_seek.h"
#include "core/engine/manga_engine.h"
#include "core/fileio/wqd_save_info.h"

#include <filesystem>

namespace kiln {

// True when the target now holds the page. A target that no save may replace (read-only, a
// device or another file that is not a regular one) is refused before anything is written; a
// link is saved through. The page is written as a pair into a private folder, removed in every
// case, and joined straight into the temporary of the target.
bool SaveWQMProject(CMangaEngine* page, const std::filesystem::path& target, CWQDSaveInfo* info);

// The one road by which a ".wqm" takes its target's place: out, opened with OpenWriteReplace on
// the target and holding the whole file, is staged and checked strictly, and replaces the
// target only when it passes. False, target untouched and the temporary gone, otherwise.
bool CommitCheckedWQM(CFileSeek& out);

// Joins the pair into target through CommitCheckedWQM.
bool JoinWQMInto(const std::filesystem::path& xmlPath, const std::filesystem::path& packerPath,
                 const std::filesystem::path& target);

} // namespace kiln
