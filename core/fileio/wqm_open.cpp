/*
 * Turns a packed document file back into a page, or proves that such a file is whole. Both roads
 * read the fixed header first, then the XML behind it, and take the packer part's start from the
 * XML length. Opening passes the XML and the packer's byte range on to OpenWQDProjectXml; the
 * strict check instead walks the layer elements and looks up the block each one names. No state is
 * kept between calls.
 */
#include "core/fileio/wqm_open.h"

#include "core/base/file_seek.h"
#include "core/base/packer.h"
#include "core/base/xml_file.h"
#include "core/fileio/wqd_open.h"
#include "core/fileio/wqm_file.h"

#include <cstring>
#include <string_view>

#include <tinyxml2.h>

namespace kiln {

// The two positions are set only on success, while xml may already be resized when its read fails.
// With an XML of 100 bytes and a packer length of 50 they become 120 and 170.
bool OpenWQMPrepareMem(const std::filesystem::path& path, std::string* xml, int64_t* packerStart,
                       int64_t* packerEnd) {
    TWQDPack pack;
    if (!ReadWQDPack(path, &pack) || std::memcmp(pack.magic, "wqdpack", 8) != 0 || pack.reserved != 0)
        return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The XML part must lie inside the file, and be no larger than any XML file the program
    // reads, before a buffer is sized from its length.
    if (ec || int64_t(kWQDPackSize) + pack.xmlLength > int64_t(size) || pack.xmlLength > kMaxXmlFileBytes)
        return false;
    CFileSeek file;
    if (!file.OpenRead(path) || !file.Seek(kWQDPackSize)) return false;
    xml->assign(pack.xmlLength, '\0');
    if (pack.xmlLength && !file.Read(xml->data(), pack.xmlLength)) return false;
    *packerStart = kWQDPackSize + int64_t(pack.xmlLength);
    *packerEnd = *packerStart + int64_t(pack.packerLength);
    return true;
}

bool OpenWQMProject(CMangaEngine* page, const std::filesystem::path& path, const CFontList* fonts,
                    CWQDOpenInfo* info, TProgressCallback callback) {
    std::string xml;
    int64_t start = 0, end = 0;
    // Whatever stops the preparation, a wrong magic or a failed read alike, is reported as
    // WQDOpenXml.
    if (!OpenWQMPrepareMem(path, &xml, &start, &end)) {
        info->error = WQDOpenXml;
        return false;
    }
    return OpenWQDProjectXml(page, xml, path, start, end, fonts, info, callback);
}

bool IsValidWQMFileStrict(const std::filesystem::path& path) {
    if (!IsValidWQMFile(path)) return false;
    TWQDPack pack;
    if (!ReadWQDPack(path, &pack) || pack.xmlLength > kMaxXmlFileBytes) return false;
    std::string xml(pack.xmlLength, '\0');
    CFileSeek file;
    if (!file.OpenRead(path) || !file.Seek(kWQDPackSize) ||
        (pack.xmlLength && !file.Read(xml.data(), pack.xmlLength)))
        return false;
    tinyxml2::XMLDocument document;
    if (!ParseDocumentXml(xml, document)) return false;
    CPackerDecode packer;
    if (!packer.Open(path)) return false;
    // Blocks are looked up relative to the packer part, so the offset is set before the first
    // GetHeader.
    packer.SetOffset(kWQDPackSize + int64_t(pack.xmlLength));
    const tinyxml2::XMLElement* root = document.FirstChildElement("Tolvex");
    const tinyxml2::XMLElement* layers = root ? root->FirstChildElement("Layers") : nullptr;
    for (const tinyxml2::XMLElement* e = layers ? layers->FirstChildElement("Layer") : nullptr; e;
         e = e->NextSiblingElement("Layer")) {
        const std::string_view type = e->Attribute("type") ? e->Attribute("type") : "";
        // Layers of other kinds, and those without a type attribute, are passed over.
        if (type != "32bpp" && type != "8bpp" && type != "1bpp" && type != "text") continue;
        TPackerHeader h;
        const char* bin = e->Attribute("bin");
        // A found header is enough here: the block's pixels are not fetched.
        if (!bin || !packer.GetHeader(bin, &h)) return false;
    }
    return true;
}

} // namespace kiln
