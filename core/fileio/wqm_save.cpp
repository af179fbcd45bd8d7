#include "core/fileio/wqm_save.h"

#include "core/base/temp_beside.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqm_file.h"
#include "core/fileio/wqm_open.h"

#include <system_error>

namespace kiln {

bool JoinWQMInto(const std::filesystem::path& xmlPath, const std::filesystem::path& packerPath,
                 const std::filesystem::path& joined, const std::filesystem::path& target) {
    std::error_code ec;
    if (!MergeWQMProject(xmlPath, packerPath, joined) || !IsValidWQMFileStrict(joined)) return false;
    std::filesystem::rename(joined, target, ec);
    return !ec;
}

bool SaveWQMProject(CMangaEngine* page, const std::filesystem::path& target, CWQDSaveInfo* info) {
    CPrivateFolder folder(target.parent_path());
    if (!folder.Made()) {
        info->error = WQDSaveWrite;
        return false;
    }
    const auto xml = folder / "_tolvex_wqd_tmp_.wqd", packer = folder / "_tolvex_wqd_tmp_.wqdbin";
    if (!SaveWQDProject(page, xml, packer, info)) return false;
    if (!JoinWQMInto(xml, packer, folder / "joined.wqm", target)) {
        info->error = WQDSaveWrite;
        return false;
    }
    return true;
}

} // namespace kiln
