#include "core/fileio/wqd_save.h"

#include "core/base/xml_printer.h"
#include "core/fileio/document_icc_tree.h"
#include "core/fileio/document_layer_tree.h"
#include "core/fileio/document_page_tree.h"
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

TWQDClock g_clock = &SystemNow;

bool HoldsVectorLayer(const CMangaEngine& page) {
    for (int i = 0; i < page.LayerCount(); ++i)
        if (page.LayerAt(i)->TypeVector()) return true;
    return false;
}

// The page drawn into the "thumb" record, its pixels rows of B, G, R, A.
void AddThumbnail(CMangaEngine* page, tinyxml2::XMLElement* root, CPackerEncode* packer) {
    int w = 0, h = 0;
    ThumbSize(page->width, page->height, &w, &h);
    CImage32 thumb;
    thumb.Resize(w, h);
    DrawThumbnail(page, &thumb);
    std::vector<uint8_t> bytes(size_t(w) * size_t(h) * 4);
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

bool Fail(CWQDSaveInfo* info, TWQDSaveError error) {
    info->error = error;
    return false;
}

} // namespace

void SetWQDSaveClock(TWQDClock clock) {
    g_clock = clock ? clock : &SystemNow;
}

bool SaveWQDProject(CMangaEngine* page, const std::filesystem::path& xmlPath,
                    const std::filesystem::path& packerPath, CWQDSaveInfo* info) {
    info->error = WQDSaveOk;
    // Vector objects have no place in the file yet: refuse before anything is written or
    // stamped, so that nothing of the page is lost in a file that would open without them.
    if (HoldsVectorLayer(*page)) return Fail(info, WQDSaveVectorLayer);

    std::optional<CPackerEncode> ownPacker;
    CPackerEncode* packer = info->packer;
    if (!packer) {
        ownPacker.emplace();
        if (!ownPacker->Open(packerPath)) return Fail(info, WQDSavePackerOpen);
        packer = &*ownPacker;
    }

    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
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

    bool blocksDone = true;
    const int count = page->LayerCount();
    for (int i = 0; i < count; ++i) {
        CallbackStep(info->callback, i, count);
        CMangaLayer* layer = page->LayerAt(i);
        OptimizeTiles(layer);
        WriteLayer(*layer, i, *page, layers, packer);
        blocksDone &= SaveWQDLayerBinary(*packer, kLayoutTiles, LayerBlockName(i), layer, info);
    }
    // Without every block the file would open with layers missing: the old files stay.
    if (!blocksDone) return Fail(info, WQDSaveLayerBlock);
    document.InsertEndChild(root);

    // The XML goes to a temporary beside its file first; it takes the old file's place only
    // after the packer, so that a failure on the way leaves the old pair as it was.
    CFileSeek xml;
    const std::string text = PrintXml(document);
    if (!xml.OpenWriteReplace(xmlPath) || !xml.Write(text.data(), int64_t(text.size())))
        return Fail(info, WQDSaveWrite);
    if (ownPacker && !ownPacker->Save()) return Fail(info, WQDSaveWrite);
    xml.Close();
    if (xml.WriteError()) return Fail(info, WQDSaveWrite);
    return true;
}

bool SaveWQDProject(CMangaEngine* page, const std::filesystem::path& xmlPath, CWQDSaveInfo* info) {
    std::filesystem::path packerPath = xmlPath;
    packerPath.replace_extension(".wqdbin");
    return SaveWQDProject(page, xmlPath, packerPath, info);
}

} // namespace kiln
