/*
 * Turns a page into an XML tree and a packer in one pass: page values, thumbnail and profiles go
 * first, then each layer's element, vector objects and pixel block, so records land in the packer
 * in layer order. The public savers wrap WriteDocument and put the page's stamps back when it
 * fails. With its own packer the writer stages both files and commits them together; with the
 * caller's packer it commits only the XML, or hands its text back. Failures travel as a false
 * result with the reason in info->error.
 */
#include "core/fileio/wqd_save.h"

#include "core/base/xml_printer.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/document_icc_tree.h"
#include "core/fileio/document_layer_tree.h"
#include "core/fileio/document_page_tree.h"
#include "core/fileio/vector_layer_save.h"
#include "core/fileio/wqd_layer_binary.h"
#include "core/view/draw_mipmap.h"

#include <chrono>
#include <optional>
#include <vector>

#include <tinyxml2.h>

namespace kiln {

namespace {

int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One clock shared by every save; it is never null, because SetWQDSaveClock swaps a null for
// SystemNow.
TWQDClock g_clock = &SystemNow;

// The page drawn into the "thumb" record, its pixels rows of B, G, R, A.
void AddThumbnail(CMangaEngine* page, tinyxml2::XMLElement* root, CPackerEncode* packer) {
    int w = 0, h = 0;
    ThumbSize(page->width, page->height, &w, &h);
    CImage32 thumb;
    thumb.Resize(w, h);
    DrawThumbnail(page, &thumb);
    std::vector<uint8_t> bytes(size_t(w) * size_t(h) * 4);
    // Rows are packed with no gaps, as ReadThumbRecord expects them: with w = 200, row 3 starts at
    // byte 3 * 200 * 4 = 2400.
    for (int y = 0; y < h; ++y)
        std::copy_n(reinterpret_cast<const uint8_t*>(thumb.CacheMT(0, y)), size_t(w) * 4,
                    &bytes[size_t(y) * w * 4]);
    packer->AddData(bytes.data(), int64_t(bytes.size()), "thumb", kPackerZlib);
    WriteThumb(w, h, root);
}

void OptimizeTiles(CMangaLayer* layer) {
    const NRECT whole(0, 0, layer->Width(), layer->Height());
    switch (layer->type) {
    case Layer32bpp:
        layer->img32.Optimize(&whole);
        break;
    case Layer8bpp:
        layer->img8.Optimize(&whole);
        break;
    case Layer1bpp:
        layer->img1.Optimize(&whole);
        break;
    default:
        break;
    }
}

bool FailWQDSave(CWQDSaveInfo* info, TWQDSaveError error) {
    info->error = error;
    return false;
}

} // namespace

void SetWQDSaveClock(TWQDClock clock) {
    g_clock = clock ? clock : &SystemNow;
}

namespace {

bool WriteDocument(CMangaEngine* page, const std::filesystem::path& xmlPath,
                   const std::filesystem::path& packerPath, CWQDSaveInfo* info) {
    std::optional<CPackerEncode> ownPacker;
    CPackerEncode* packer = info->packer;
    if (!packer) {
        ownPacker.emplace();
        if (!ownPacker->Open(packerPath)) return FailWQDSave(info, WQDSavePackerOpen);
        packer = &*ownPacker;
    }

    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    // The root stays unlinked until every layer is in; the document owns it all the same and frees
    // it on the early returns below.
    tinyxml2::XMLElement* root = document.NewElement("Tolvex");
    WriteRootAttributes(*page, root);
    WriteCreateTime(*page, g_clock(), root);
    WriteUpdateTime(*page, g_clock(), root);
    AddThumbnail(page, root, packer);
    WriteSnaps(*page, root);
    WriteGuides(*page, root);
    WriteICCProfiles(*page, root, packer);
    WriteComicGuide(*page, root);
    tinyxml2::XMLElement* layers = WriteLayers(*page, root);

    bool blocksDone = true, vectorsDone = true;
    // All three must be set: with deferredBlocks and xmlText but no outside packer, the blocks are
    // written in the loop and the XML goes to xmlPath.
    const bool defer = info->deferredBlocks && info->xmlText && info->packer;
    const int count = page->LayerCount();
    for (int i = 0; i < count; ++i) {
        if (!defer) CallbackStep(info->callback, i, count);
        CMangaLayer* layer = page->LayerAt(i);
        OptimizeTiles(layer);
        tinyxml2::XMLElement* element = WriteLayer(*layer, i, *page, layers, packer);
        // A failed layer does not end the loop; the vector result is tested first afterwards, so a
        // save failing in both ways reports WQDSaveVectorLayer.
        if (layer->TypeVector())
            vectorsDone &= SaveVectorLayer(layer, *element, packer, LayerVectorPrefix(i));
        if (defer)
            info->deferredBlocks->push_back({i, int64_t(packer->Position())});
        else
            blocksDone &= SaveWQDLayerBinary(*packer, kLayoutTiles, LayerBlockName(i), layer, info);
    }
    if (!vectorsDone) return FailWQDSave(info, WQDSaveVectorLayer);
    // Without every block the file would open with layers missing: the old files stay.
    if (!blocksDone) return FailWQDSave(info, WQDSaveLayerBlock);
    document.InsertEndChild(root);

    // Both files go to temporaries beside their targets and reach the disk whole before either
    // takes its old file's place; the two renames then run back to back, so that a failure or a
    // crash on the way leaves the old pair as it was.
    if (defer) {
        *info->xmlText = PrintXml(document);
        return true;
    }
    CFileSeek xml;
    const std::string text = PrintXml(document);
    if (!xml.OpenWriteReplace(xmlPath) || !xml.Write(text.data(), int64_t(text.size())) || !xml.CloseStaged())
        return FailWQDSave(info, WQDSaveWrite);
    // A caller's packer is neither closed nor committed here: only the XML takes its place, and
    // finishing the packer stays with the caller.
    const bool placed = ownPacker ? ownPacker->CloseStaged() && CFileSeek::CommitTogether(*ownPacker, xml)
                                  : xml.CommitStaged();
    return placed || FailWQDSave(info, WQDSaveWrite);
}

} // namespace

bool SaveWQDProject(CMangaEngine* page, const std::filesystem::path& xmlPath,
                    const std::filesystem::path& packerPath, CWQDSaveInfo* info) {
    info->error = WQDSaveOk;
    // Must be copied before WriteDocument, which stamps the page while building the root, long
    // before it knows whether the files can be placed.
    const CPageStamps stamps(*page);
    if (WriteDocument(page, xmlPath, packerPath, info)) return true;
    stamps.Restore(page);
    return false;
}

bool SaveWQDProject(CMangaEngine* page, const std::filesystem::path& xmlPath, CWQDSaveInfo* info) {
    std::filesystem::path packerPath = xmlPath;
    // "a/page.wqd" gives "a/page.wqdbin"; a path without an extension gets the new one added.
    packerPath.replace_extension(".wqdbin");
    return SaveWQDProject(page, xmlPath, packerPath, info);
}

} // namespace kiln
