#include "core/fileio/wqd_open.h"

#include "core/base/xml_file.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_merged.h"
#include "core/fileio/document_icc_tree.h"
#include "core/fileio/document_layer_tree.h"
#include "core/fileio/document_page_tree.h"
#include "core/fileio/document_values.h"
#include "core/fileio/packed_tile.h"
#include "core/fileio/packed_tile2.h"
#include "core/fileio/vector_layer_open.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

#include <tinyxml2.h>

namespace kiln {

namespace {

using tinyxml2::XMLElement;

bool FailWQDOpen(CWQDOpenInfo* info, TWQDOpenError error) {
    info->error = error;
    return false;
}

bool OutOfReach(const XMLElement* element, const TLayerHead& head) {
    const auto far = [](int64_t v) { return v > kMaxReadLayerSide || v < -kMaxReadLayerSide; };
    return head.width < 0 || head.height < 0 || far(head.width) || far(head.height) ||
           far(element->Int64Attribute("ofsx")) || far(element->Int64Attribute("ofsy"));
}

CMangaLayer* AddLayerOfType(CMangaEngine* page, TLayerType type) {
    int index = 0;
    switch (type) {
    case Layer32bpp:
        return page->AddLayer32(&index, false, false);
    case Layer8bpp:
        return page->AddLayer8(&index, false, 0);
    case Layer1bpp:
        return page->AddLayer1(&index, false);
    case LayerText:
        return page->AddLayerText(&index, false);
    case LayerFolder:
        return page->AddLayerFolder(&index, false);
    case LayerVector:
        return page->AddLayerVector(&index, false);
    default:
        return nullptr;
    }
}

template <class Image> bool DecodeLayerBlock(Image& image, bool tiled, const void* data, int64_t length) {
    return tiled ? ExtractPackedTile2(image, data, length) : ExtractPackedTile(image, data, length);
}

// Fetches the layer's block and decodes it into the image of its kind; false when the block is
// missing or empty. *whole is false when it did not decode whole (malformed, or a tile could
// not be allocated): the tiles before the failure stay, and the layer is listed missing.
// The buffer carries its memory from one layer to the next.
bool ReadBlock(CPackerDecode& packer, CPackerBuffer& block, const TLayerHead& head, CMangaLayer* layer,
               bool* whole) {
    TPackerHeader h;
    *whole = false;
    if (!packer.Get(head.bin, &h, &block) || block.Size() == 0) return false;
    const void* data = block.Data();
    const auto length = int64_t(block.Size());
    switch (layer->type) {
    case Layer32bpp:
    case LayerText:
        *whole = DecodeLayerBlock(layer->img32, head.tiledBlock, data, length);
        break;
    case Layer8bpp:
        *whole = DecodeLayerBlock(layer->img8, head.tiledBlock, data, length);
        break;
    case Layer1bpp:
        *whole = DecodeLayerBlock(layer->img1, head.tiledBlock, data, length);
        break;
    default:
        *whole = true;
        break;
    }
    return true;
}

bool ReadPageValues(const XMLElement* root, CMangaEngine* page, CPackerDecode* packer,
                    int32_t* snapsLeftOut) {
    if (!ReadRootAttributes(root, page) || !ReadCreateTime(root, *page) || !ReadUpdateTime(root, *page) ||
        !ReadSnaps(root, *page, snapsLeftOut) || !ReadGuides(root, *page))
        return false;
    ReadICCProfiles(root, *page, packer);
    return ReadComicGuide(root, *page);
}

} // namespace

bool LoadWQDXml(const std::filesystem::path& path, std::string* text) {
    return ReadXmlFileBytes(path, *text);
}

bool ParseDocumentXml(std::string_view xml, tinyxml2::XMLDocument& document) {
    document.Clear();
    if (xml.size() > kMaxXmlFileBytes) return false;
    // A layer element is "<Layer" followed by a blank, "/" or ">"; counting them costs a pass
    // over the text, parsing a million of them a second and hundreds of megabytes.
    int layers = 0;
    constexpr std::string_view kTag = "<Layer";
    for (size_t at = xml.find(kTag); at != std::string_view::npos; at = xml.find(kTag, at + kTag.size())) {
        const char next = at + kTag.size() < xml.size() ? xml[at + kTag.size()] : '\0';
        if ((next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '/' || next == '>') &&
            ++layers > CMangaEngine::kMaxLayers)
            return false;
    }
    try {
        return document.Parse(xml.data(), xml.size()) == tinyxml2::XML_SUCCESS;
    } catch (const std::bad_alloc&) {
        document.Clear();
        return false;
    }
}

bool OpenWQDProject(CMangaEngine* page, const std::filesystem::path& xmlPath,
                    const std::filesystem::path& packerPath, int64_t packerStart, int64_t packerSize,
                    const CFontList* fonts, CWQDOpenInfo* info, TProgressCallback callback) {
    std::string xml;
    if (!LoadWQDXml(xmlPath, &xml)) return FailWQDOpen(info, WQDOpenXml);
    return OpenWQDProjectXml(page, xml, packerPath, packerStart, packerSize, fonts, info, callback);
}

bool OpenWQDProjectXml(CMangaEngine* page, std::string_view xml, const std::filesystem::path& packerPath,
                       int64_t packerStart, int64_t packerSize, const CFontList* fonts, CWQDOpenInfo* info,
                       TProgressCallback callback) {
    info->error = WQDOpenOk;
    CPackerDecode packer;
    if (!packer.Open(packerPath) || packer.Length() != packerSize) return FailWQDOpen(info, WQDOpenPacker);
    tinyxml2::XMLDocument document;
    if (!ParseDocumentXml(xml, document)) return FailWQDOpen(info, WQDOpenXml);
    const XMLElement* root = document.FirstChildElement("Tolvex");

    packer.SetOffset(packerStart);
    const int idBase = page->NextLayerID();
    int restore = page->LayerCount() - 1;
    const int countBefore = page->LayerCount(), activeBefore = page->ActiveIndex();
    if (info->append && page->LayerCount() > 0) page->SetActive(page->LayerCount() - 1);

    const XMLElement* layers = root ? root->FirstChildElement("Layers") : nullptr;
    if (root && !info->append && !info->byId && !ReadPageValues(root, page, &packer, &info->leftOut.snaps))
        return FailWQDOpen(info, WQDOpenNumber);
    if (layers) restore = ReadLayersActive(layers, restore);

    // A layer panel import that fails must leave the shown page as it was: the layers it added
    // go again. (An ordinary open fills a new page, which the caller drops.)
    const auto failLayers = [&](TWQDOpenError error = WQDOpenNumber) {
        if (info->append) {
            for (int k = page->LayerCount() - 1; k >= countBefore; --k) page->layers.erase(k);
            page->SetActive(activeBefore);
        }
        return FailWQDOpen(info, error);
    };

    int n = 0;
    for (const XMLElement* e = layers ? layers->FirstChildElement("Layer") : nullptr; e;
         e = e->NextSiblingElement("Layer"))
        ++n;
    int i = 0;
    int64_t area = 0;
    CPackerBuffer block;
    for (const XMLElement* e = layers ? layers->FirstChildElement("Layer") : nullptr; e;
         e = e->NextSiblingElement("Layer"), ++i) {
        if (!CallbackStep(callback, i, n)) return failLayers(WQDOpenCancelled);
        const auto start = std::chrono::steady_clock::now();
        TLayerHead head;
        if (!ReadLayerHead(e, &head)) return failLayers();
        if (head.skip) continue;
        const std::wstring layerName = ReadTextValue(e, "name");
        const bool raster = head.type == Layer32bpp || head.type == Layer8bpp || head.type == Layer1bpp ||
                            head.type == LayerText;
        if (raster && head.width > 0 && head.height > 0) area += int64_t(head.width) * head.height;
        if (OutOfReach(e, head) || area > info->maxLayerArea) {
            info->missingLayers.push_back(layerName);
            continue;
        }
        CMangaLayer* layer = info->byId ? page->FindLayerByID(head.id) : AddLayerOfType(page, head.type);
        if (!layer && !info->byId) {
            // Past what a page holds: not made.
            info->missingLayers.push_back(layerName);
            continue;
        }
        if (!layer || layer->type != head.type) continue;
        // A new layer comes at the page's size; sizing it again would pass over every cell.
        if (raster && !info->byId && (layer->Width() != head.width || layer->Height() != head.height))
            layer->Initialize(head.width, head.height);
        // Read again by id, a layer whose block the file lacks (an edited-only file) keeps its
        // pixels.
        TPackerHeader stored;
        const bool wanted = info->readBlocks && !(info->skipHiddenPixels && !head.visible) &&
                            !(info->byId && !packer.GetHeader(head.bin, &stored));
        bool pixelsRead = false;
        if (raster && wanted) {
            if (info->byId) layer->Initialize(head.width, head.height);
            bool whole = false;
            pixelsRead = ReadBlock(packer, block, head, layer, &whole);
            if (!whole) info->missingLayers.push_back(layerName);
        }
        TLayerReadSources sources;
        sources.packer = &packer;
        sources.index = i;
        sources.fonts = fonts;
        sources.leftOut = &info->leftOut;
        if (head.type == LayerVector) {
            // Read again by id, the layer takes the file's objects in place of its own.
            if (info->byId) layer->vectors.clear();
            TVectorLayerRead read;
            if (!OpenVectorLayer(layer, e, &packer, LayerVectorPrefix(i), fonts, nullptr, &read))
                return failLayers(read.error == VectorReadNumber ? WQDOpenNumber : WQDOpenVectorLayer);
            sources.objectsRead = layer->vectors.count();
            info->leftOut.vectorObjects += read.passedOver;
        }
        if (!ReadLayerKindValues(e, layer, sources)) return failLayers();
        // A layer whose block is missing is empty: no pass is made over tiles that hold nothing.
        // A new layer's mipmaps and thumbnail are empty already; one read again by id is cleared.
        // The mipmaps of what was read are built when a view or panel first asks for them.
        if (raster && wanted && (info->refreshLayers || layer->prop.effect != 0)) {
            if (pixelsRead)
                layer->OnPixelsRead();
            else if (info->byId)
                layer->OnUpdateClear();
        }
        if (ReadLayerProperties(e, layer)) {
            if (info->append) {
                if (layer->Width() != page->width || layer->Height() != page->height || layer->OfsX() != 0 ||
                    layer->OfsY() != 0)
                    layer->Move(0, 0);
                head.id += idBase;
                if (head.parentId != -1) head.parentId += idBase;
            }
            if (!info->byId) {
                layer->id = head.id;
                layer->parentId = head.parentId;
            }
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        info->layerTimes.push_back(
            uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
        info->layerNames.push_back(layerName);
    }

    if (page->LayerCount() == 0) {
        int index = 0;
        page->AddLayer32(&index, false, false);
    }
    if (info->append) restore = page->LayerCount() - 1;
    page->SanitizeLayerID();
    page->SetActive(restore);
    if (page->mergedPart) page->mergedPart->AddDirty();
    return true;
}

} // namespace kiln
