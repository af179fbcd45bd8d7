#pragma once
// The fast ".wqm" save: only the blocks of edited layers are compressed again; every other
// layer's block is copied byte for byte out of the previous file, which is read without its
// pixels. A block is copied only from a previous layer of the same id, kind, size and offset;
// any other layer is written anew, so the result always opens as a full save would.
#include "core/fileio/wqd_open_info.h"
#include "core/fileio/wqd_save_info.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kiln {

class CMangaEngine;

struct CWQDSaveFastInfo {
    // Milliseconds of each step done: writing the XML, the document's records and the edited
    // blocks; reading the previous file; writing the unedited blocks; the strict check.
    std::vector<uint64_t> stepTimes;
    // Milliseconds of each copied block.
    std::vector<uint64_t> copyTimes;
    // How the previous file is read; its readBlocks is turned off.
    CWQDOpenInfo openInfo;
    TProgressCallback callback = nullptr;
    // Why the last save failed, WQDSaveOk after a good one.
    TWQDSaveError error = WQDSaveOk;
};

// Writes page to target, reusing the unchanged blocks of previous (a ".wqm" of the same page).
// The target is replaced only by a file that passes the strict check, and the layers' edited
// flags are cleared only then; targets are taken as SaveWQMProject takes them. False, writing nothing, when
// previous is the target itself; a missing previous file makes it a plain save.
bool SaveWQMProjectFast(CMangaEngine* page, CWQDSaveFastInfo* info, const std::filesystem::path& previous,
                        const std::filesystem::path& target);

} // namespace kiln
