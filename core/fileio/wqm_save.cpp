#include "core/fileio/wqm_save.h"

#include "core/base/temp_beside.h"
#include "core/fileio/document_layer_tree.h"
#include "core/fileio/wqd_layer_binary.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqm_file.h"
#include "core/fileio/wqm_open.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace kiln {

bool CommitCheckedWQM(CFileSeek& out) {
    return out.CloseStaged() && IsValidWQMFileStrict(out.StagedPath()) && out.CommitStaged();
}

bool JoinWQMInto(const std::filesystem::path& xmlPath, const std::filesystem::path& packerPath,
                 const std::filesystem::path& target) {
    CFileSeek out;
    return out.OpenWriteReplace(target) && WriteWQMJoin(xmlPath, packerPath, out) && CommitCheckedWQM(out);
}

namespace {

constexpr int64_t kCopyChunk = 65536;

// The joined file written once into target's temporary: the header with the XML length, the
// XML text, then the packer part, the records the document writer made (read back from
// records) with each layer's pixel block written at its place, and the packer length written
// back into the header. Checked strictly and committed like every ".wqm".
bool WriteJoinedOnce(CMangaEngine* page, const std::string& xml, const std::filesystem::path& records,
                     const std::vector<TDeferredBlock>& blocks, const std::filesystem::path& target,
                     CWQDSaveInfo* info) {
    info->error = WQDSaveWrite;
    std::error_code ec;
    const auto recordsSize = int64_t(std::filesystem::file_size(records, ec));
    CFileSeek in;
    CPackerEncode out;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyChunk]);
    if (ec || !buffer || !in.OpenRead(records) || !out.Open(target)) return false;
    TWQDPack pack;
    InitWQDPack(&pack);
    out.Write(pack.magic, 8);
    out.WriteDWORD(0);
    out.WriteDWORD(uint32_t(xml.size()));
    out.WriteDWORD(0); // the packer length, known at the end
    out.Write(xml.data(), int64_t(xml.size()));
    int64_t copied = 0;
    bool blocksDone = true;
    for (size_t i = 0; i < blocks.size(); ++i) {
        CallbackStep(info->callback, int(i), int(blocks.size()));
        const TDeferredBlock& block = blocks[i];
        if (block.packerPosition < copied || block.packerPosition > recordsSize ||
            !CFileSeek::ReadAndWrite(&out, &in, buffer.get(), kCopyChunk, block.packerPosition - copied))
            return false;
        copied = block.packerPosition;
        blocksDone &= SaveWQDLayerBinary(out, kLayoutTiles, LayerBlockName(block.layer),
                                         page->LayerAt(block.layer), info);
    }
    if (!CFileSeek::ReadAndWrite(&out, &in, buffer.get(), kCopyChunk, recordsSize - copied)) return false;
    if (!blocksDone) {
        info->error = WQDSaveLayerBlock;
        return false;
    }
    const int64_t packerSize = int64_t(out.Position()) - kWQDPackSize - int64_t(xml.size());
    if (int64_t(out.Position()) >= kMaxWQMSize || !out.SeekSet() || !out.Seek(16) ||
        !out.WriteDWORD(uint32_t(packerSize)) || !CommitCheckedWQM(out))
        return false;
    info->error = WQDSaveOk;
    return true;
}

} // namespace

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
    // The document's own records (thumbnail, profiles, vector objects) go to a small packer in
    // the private folder; the pixel blocks are compressed straight into the joined file.
    const auto records = folder / "_tolvex_wqd_tmp_.wqdbin";
    CPackerEncode packer;
    if (!packer.OpenWrite(records)) {
        info->error = WQDSavePackerOpen;
        return false;
    }
    std::string xml;
    std::vector<TDeferredBlock> blocks;
    CWQDSaveInfo document = *info;
    document.packer = &packer;
    document.xmlText = &xml;
    document.deferredBlocks = &blocks;
    const CPageStamps stamps(*page);
    const bool written = SaveWQDProject(page, records, records, &document);
    info->error = document.error;
    if (!written) return false;
    if (!packer.Save() || !WriteJoinedOnce(page, xml, records, blocks, real, info)) {
        if (info->error == WQDSaveOk) info->error = WQDSaveWrite;
        stamps.Restore(page);
        return false;
    }
    return true;
}

} // namespace kiln
