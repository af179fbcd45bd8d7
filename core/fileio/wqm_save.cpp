/*
 * Joins a document's XML, its small records and its layers' pixel blocks into one file, written in
 * a single pass. SaveWQMProject has the document writer produce the XML, a records file and a list
 * of places where blocks belong; CWQMWriter then merges them, and CommitCheckedWQM swaps the
 * result in. The writer must be called in the order Begin, copies, End: Begin resets the copy
 * position that each copy continues from and notes the packer start that End subtracts.
 */
#include "core/fileio/wqm_save.h"

#include "core/base/temp_beside.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/document_layer_tree.h"
#include "core/fileio/wqd_layer_binary.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqm_file.h"
#include "core/fileio/wqm_open.h"

#include <new>
#include <vector>

namespace kiln {

namespace {

constexpr int64_t kCopyChunk = 65536;

} // namespace

bool CommitCheckedWQM(CFileSeek& out, bool onlyEdited) {
    // The staged file is closed first because the checks open it again by its path.
    if (!out.CloseStaged()) return false;
    const bool valid = onlyEdited ? IsValidWQMFile(out.StagedPath()) : IsValidWQMFileStrict(out.StagedPath());
    return valid && out.CommitStaged();
}

bool CWQMWriter::Begin(const std::filesystem::path& target, const std::string& xml,
                       const std::filesystem::path& records) {
    std::error_code ec;
    m_recordsSize = int64_t(std::filesystem::file_size(records, ec));
    m_copied = 0;
    m_buffer.reset(new (std::nothrow) char[kCopyChunk]);
    // The target's temporary is opened last, so unreadable records or a failed allocation stop the
    // save before it exists. The size test also keeps the XML length within the 32-bit word
    // written below.
    if (ec || !m_buffer || xml.size() >= size_t(kMaxWQMSize) || !m_records.OpenRead(records) ||
        !m_out.Open(target))
        return false;
    TWQDPack pack;
    InitWQDPack(&pack);
    m_out.Write(pack.magic, 8);
    // The reserved word: OpenWQMPrepareMem refuses a file where it is not 0.
    m_out.WriteDWORD(0);
    m_out.WriteDWORD(uint32_t(xml.size()));
    m_out.WriteDWORD(0); // the packer length, known at the end
    m_out.Write(xml.data(), int64_t(xml.size()));
    m_packerStart = int64_t(m_out.Position());
    return !m_out.WriteError();
}

// upTo is a position in the records file, not a count. For 800 bytes of records, calls with 300,
// 500 and -1 copy 300, 200 and 300 bytes.
bool CWQMWriter::CopyRecords(int64_t upTo) {
    if (upTo < 0) upTo = m_recordsSize;
    if (!m_buffer || upTo < m_copied || upTo > m_recordsSize ||
        !CFileSeek::ReadAndWrite(&m_out, &m_records, m_buffer.get(), kCopyChunk, upTo - m_copied))
        return false;
    m_copied = upTo;
    return true;
}

// The blocks must come in rising order of packerPosition, since CopyRecords refuses to go back.
// Two blocks at one place are fine: the second copy moves no bytes.
bool CWQMWriter::CopyRecordsWithBlocks(CMangaEngine* page, const std::vector<TDeferredBlock>& blocks,
                                       CWQDSaveInfo* info) {
    // Set ahead so that the early returns below report a write failure.
    info->error = WQDSaveWrite;
    bool blocksDone = true;
    for (size_t i = 0; i < blocks.size(); ++i) {
        CallbackStep(info->callback, int(i), int(blocks.size()));
        const TDeferredBlock& block = blocks[i];
        if (!CopyRecords(block.packerPosition)) return false;
        // A failed block does not end the loop; the later ones are still written, and the failure
        // is remembered for the result.
        blocksDone &= SaveWQDLayerBinary(m_out, kLayoutTiles, LayerBlockName(block.layer),
                                         page->LayerAt(block.layer), info);
    }
    if (!CopyRecords()) return false;
    // Without every block the file would open with layers missing.
    info->error = blocksDone ? WQDSaveOk : WQDSaveLayerBlock;
    return blocksDone;
}

bool CWQMWriter::End() {
    const int64_t size = int64_t(m_out.Position());
    // The packer length sits at byte 16, after the 8-byte magic and two 4-byte words. A file of
    // 1000 bytes whose packer part starts at 120 gets 880. The last seek returns to the end of the
    // file.
    return m_out.IsOpen() && !m_out.WriteError() && size < kMaxWQMSize && m_out.SeekSet() && m_out.Seek(16) &&
           m_out.WriteDWORD(uint32_t(size - m_packerStart)) && m_out.SeekSet() && m_out.Seek(size);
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
    // A copy takes the pointers to this function's locals, so the caller's info never holds them
    // after the return; the error is carried back by hand.
    CWQDSaveInfo document = *info;
    document.packer = &packer;
    document.xmlText = &xml;
    document.deferredBlocks = &blocks;
    const CPageStamps stamps(*page);
    const bool written = SaveWQDProject(page, records, records, &document);
    info->error = document.error;
    if (!written) return false;
    CWQMWriter out;
    // The records packer must be saved before Begin measures and opens its file. The chain stops
    // at the first step that fails.
    const bool joined = packer.Save() && out.Begin(real, xml, records) &&
                        out.CopyRecordsWithBlocks(page, blocks, info) && out.End() &&
                        CommitCheckedWQM(out.File(), info->onlyEdited);
    if (!joined) {
        // A block failure keeps its own code; steps that set none are reported as a write failure.
        if (info->error == WQDSaveOk) info->error = WQDSaveWrite;
        stamps.Restore(page);
        return false;
    }
    return true;
}

} // namespace kiln
