#include "core/fileio/wqm_save.h"

#include "core/base/temp_beside.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqm_file.h"
#include "core/fileio/wqm_open.h"

namespace kiln {

bool CommitCheckedWQM(CFileSeek& out) {
    return out.CloseStaged() && IsValidWQMFileStrict(out.StagedPath()) && out.CommitStaged();
}

bool JoinWQMInto(const std::filesystem::path& xmlPath, const std::filesystem::path& packerPath,
                 const std::filesystem::path& target) {
    CFileSeek out;
    return out.OpenWriteReplace(target) && WriteWQMJoin(xmlPath, packerPath, out) && CommitCheckedWQM(out);
}

bool SaveWQMProject(CMangaEngine* page, const std::filesystem::path& target, CWQDSaveInfo* info) {
    std::filesystem::path real;
    if (!ResolveSaveTarget(target, &real)) {
        info->error = WQDSaveTarget;
        return false;
    }
    CPrivateFolder folder(real.parent_path());
    if (!folder.Made()) {
        info->error = WQDSaveWrite;
        return false;
    }
    const auto xml = folder / "_tolvex_wqd_tmp_.wqd", packer = folder / "_tolvex_wqd_tmp_.wqdbin";
    const CPageStamps stamps(*page);
    if (!SaveWQDProject(page, xml, packer, info)) return false;
    if (!JoinWQMInto(xml, packer, real)) {
        stamps.Restore(page);
        info->error = WQDSaveWrite;
        return false;
    }
    return true;
}

} // namespace kiln
