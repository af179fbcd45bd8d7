#pragma once
// The document writer: one page as the document tree ("Tolvex" with its page values, thumbnail,
// rulers, guides, colour profiles, comic guide and layers) printed into an XML file, with every
// binary record (thumbnail, profiles, layer pixel blocks, material pictures) streamed into a
// packer while the tree is built. Neither file is replaced before both are complete.
#include "core/engine/manga_core.h"
#include "core/fileio/wqd_save_info.h"

#include <filesystem>

namespace kiln {

class CMangaEngine;

// Saves page as the XML file at xmlPath and the packer file at packerPath (or into info's
// outside packer, leaving packerPath alone). True when every record and the XML file were
// written; otherwise false with info->error saying why, and the files on disk as they were.
// The page's creation time is stamped on its first save and its revision counter is raised by
// every save that succeeds; a failed save leaves both as they were.
bool SaveWQDProject(CMangaEngine* page, const std::filesystem::path& xmlPath,
                    const std::filesystem::path& packerPath, CWQDSaveInfo* info);
// The same with the packer beside the XML file, its extension replaced by ".wqdbin".
bool SaveWQDProject(CMangaEngine* page, const std::filesystem::path& xmlPath, CWQDSaveInfo* info);

// The page's creation time and revision as a save found them, put back by the savers when the
// save fails after the document's root was written: only a save that succeeds moves them.
class CPageStamps {
public:
    explicit CPageStamps(const CMangaCore& page) : m_createTime(page.createTime), m_revision(page.revision) {}
    void Restore(CMangaCore* page) const {
        page->createTime = m_createTime;
        page->revision = m_revision;
    }

private:
    int64_t m_createTime;
    int64_t m_revision;
};

// The current time in seconds since 1970 that the writer stamps; tests install their own.
using TWQDClock = int64_t (*)();
void SetWQDSaveClock(TWQDClock clock);

} // namespace kiln
