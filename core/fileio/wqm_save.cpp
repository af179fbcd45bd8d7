#include "core/fileio/wqm_save.h"

#include "core/fileio/wqd_save.h"
#include "core/fileio/wqm_file.h"
#include "core/fileio/wqm_open.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace kiln {

namespace {

// A folder only this process can know of, beside the target so the last step is a rename on
// one file system; created with mkdtemp so a planted link can never be followed into.
class CPrivateFolder {
public:
    explicit CPrivateFolder(const std::filesystem::path& beside) {
        std::string pattern = (beside / ".tolvex-save-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~CPrivateFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    CPrivateFolder(const CPrivateFolder&) = delete;
    CPrivateFolder& operator=(const CPrivateFolder&) = delete;
    bool Made() const { return !m_path.empty(); }
    std::filesystem::path operator/(const char* name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace

bool SaveWQMProject(CMangaEngine* page, const std::filesystem::path& target, CWQDSaveInfo* info) {
    const std::filesystem::path folderOfTarget =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    CPrivateFolder folder(folderOfTarget);
    if (!folder.Made()) {
        info->error = WQDSaveWrite;
        return false;
    }
    const std::filesystem::path joined = folder / "joined.wqm";
    if (!SaveWQDProject(page, folder / "_tolvex_wqd_tmp_.wqd", folder / "_tolvex_wqd_tmp_.wqdbin", info))
        return false;
    std::error_code ec;
    if (!MergeWQMProject(folder / "_tolvex_wqd_tmp_.wqd", folder / "_tolvex_wqd_tmp_.wqdbin", joined) ||
        !IsValidWQMFileStrict(joined) || (std::filesystem::rename(joined, target, ec), ec)) {
        info->error = WQDSaveWrite;
        return false;
    }
    return true;
}

} // namespace kiln
