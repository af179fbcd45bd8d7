#include "core/fileio/wqm_save_fast.h"

#include "core/base/file_system.h"
#include "core/base/packer.h"
#include "core/base/temp_beside.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/document_layer_tree.h"
#include "core/fileio/wqd_layer_binary.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqm_file.h"
#include "core/fileio/wqm_open.h"
#include "core/fileio/wqm_save.h"

#include <chrono>
#include <string>
#include <vector>

namespace kiln {

namespace {

class CStopwatch {
public:
    uint64_t Lap() {
        const auto now = std::chrono::steady_clock::now();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_start).count();
        m_start = now;
        return uint64_t(ms);
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

bool HasBlock(const CMangaLayer& layer) {
    return layer.TypeBitmap() || layer.type == LayerText || layer.type == Layer64bpp;
}

// The previous file's block still holds this layer's pixels only when nothing that shapes the
// block changed: an unedited layer of the same id, kind, size and offset.
bool BlockReusable(const CMangaLayer& layer, const CMangaLayer* before) {
    return before && !layer.IsEdited() && before->type == layer.type && before->Width() == layer.Width() &&
           before->Height() == layer.Height() && before->OfsX() == layer.OfsX() &&
           before->OfsY() == layer.OfsY();
}

// The previous file read without pixels, and its packer part open for copying.
struct TPrevious {
    explicit TPrevious(const CMangaEngine& page) : page(page.alignState, page.systemSettings) {}
    CMangaEngine page;
    CPackerDecode packer;
    bool read = false;
};

void ReadPrevious(const std::filesystem::path& path, CWQDSaveFastInfo* info, TPrevious* previous) {
    info->openInfo.readBlocks = false;
    TWQDPack pack;
    previous->read = OpenWQMProject(&previous->page, path, nullptr, &info->openInfo, info->callback) &&
                     ReadWQDPack(path, &pack) && previous->packer.Open(path);
    previous->packer.SetOffset(kWQDPackSize + int64_t(pack.xmlLength));
}

// Every raster and text block the writer left out: copied from the previous file where it is
// still this layer's, else written anew.
bool AddUneditedBlocks(CMangaEngine* page, TPrevious* previous, CPackerEncode* packer,
                       CWQDSaveFastInfo* info) {
    CWQDSaveInfo anew(true, nullptr);
    for (int i = 0; i < page->LayerCount(); ++i) {
        CMangaLayer* layer = page->LayerAt(i);
        if (!HasBlock(*layer) || layer->IsEdited()) continue;
        CStopwatch watch;
        const int j = previous->read ? previous->page.FindLayerIndexByID(layer->id) : -1;
        TPackerHeader h;
        if (j >= 0 && BlockReusable(*layer, previous->page.LayerAt(j)) &&
            previous->packer.GetHeader(LayerBlockName(j), &h)) {
            if (!previous->packer.Get(LayerBlockName(j), LayerBlockName(i), packer)) return false;
            info->copyTimes.push_back(watch.Lap());
        } else if (!SaveWQDLayerBinary(*packer, kLayoutTiles, LayerBlockName(i), layer, &anew)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool SaveWQMProjectFast(CMangaEngine* page, CWQDSaveFastInfo* info, const std::filesystem::path& previous,
                        const std::filesystem::path& target) {
    info->error = WQDSaveOk;
    const CPageStamps stamps(*page);
    const auto fail = [info, page, &stamps](TWQDSaveError error) {
        stamps.Restore(page);
        info->error = error;
        return false;
    };
    if (IsSameFile(previous, target)) return fail(WQDSaveSameFile);
    std::error_code ec;
    if (!std::filesystem::exists(previous, ec)) {
        CWQDSaveInfo plain(info->callback);
        const bool saved = SaveWQMProject(page, target, &plain);
        info->error = plain.error;
        if (saved) page->ClearEdited();
        return saved;
    }

    std::filesystem::path real;
    if (!ResolveSaveTarget(target, &real)) return fail(WQDSaveTarget);
    CPrivateFolder folder(real.parent_path());
    if (!folder.Made()) return fail(WQDSaveWrite);
    // The document's own records and the edited blocks' places come first; the file is then
    // written once: the XML, those records with the edited blocks compressed in at their places,
    // and the unedited blocks after them.
    const auto records = folder / "_tolvex_wqd_tmp_.wqdbin";
    CPackerEncode packer;
    if (!packer.OpenWrite(records)) return fail(WQDSavePackerOpen);

    CStopwatch watch;
    std::string xml;
    std::vector<TDeferredBlock> blocks;
    CWQDSaveInfo edited(info->callback);
    edited.onlyEdited = true;
    edited.packer = &packer;
    edited.xmlText = &xml;
    edited.deferredBlocks = &blocks;
    if (!SaveWQDProject(page, records, records, &edited)) return fail(edited.error);
    CWQMWriter out;
    if (!packer.Save() || !out.Begin(real, xml, records)) return fail(WQDSaveWrite);
    if (!out.CopyRecordsWithBlocks(page, blocks, &edited)) return fail(edited.error);
    info->stepTimes.push_back(watch.Lap());

    TPrevious before(*page);
    ReadPrevious(previous, info, &before);
    info->stepTimes.push_back(watch.Lap());

    const bool written = AddUneditedBlocks(page, &before, &out.Packer(), info) && out.End();
    info->stepTimes.push_back(watch.Lap());
    if (!written) return fail(WQDSaveWrite);
    const bool committed = CommitCheckedWQM(out.File());
    info->stepTimes.push_back(watch.Lap());
    if (!committed) return fail(WQDSaveWrite);
    page->ClearEdited();
    return true;
}

} // namespace kiln
