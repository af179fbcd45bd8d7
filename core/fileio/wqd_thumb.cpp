/*
 * Fetches a document's thumbnail and page size without building its layers. The three openers meet
 * in OpenWQDThumbFast, which parses the XML, takes the page size from the root and leaves the
 * pixels to ReadThumbRecord. The pair opener first checks the packer's length and loads the XML
 * file; the ".wqm" opener gets the XML and the packer's start from one file and passes that same
 * file as the packer.
 */
#include "core/fileio/wqd_thumb.h"

#include "core/base/packer.h"
#include "core/fileio/document_values.h"
#include "core/fileio/wqd_open.h"
#include "core/fileio/wqm_open.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <tinyxml2.h>

namespace kiln {

namespace {

struct TFreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// An absent element, or an absent or malformed value, gives 0.
int OptionalIntOrZero(const tinyxml2::XMLElement* element, const char* name) {
    int32_t value = 0;
    return element && ReadIntValue(element, name, value) ? value : 0;
}

bool ReadThumbRecord(CImage32* image, const tinyxml2::XMLElement* thumb,
                     const std::filesystem::path& packerPath, int64_t packerStart) {
    const int w = OptionalIntOrZero(thumb, "width"), h = OptionalIntOrZero(thumb, "height");
    const char* bin = thumb ? thumb->Attribute("bin") : nullptr;
    // With both sides at most 1024, the bytes wanted below never pass 4194304.
    if (!bin || w <= 0 || h <= 0 || w > kMaxThumbSide || h > kMaxThumbSide) return false;
    CPackerDecode packer;
    TPackerHeader header;
    if (!packer.Open(packerPath)) return false;
    packer.SetOffset(packerStart);
    const int64_t bytes = int64_t(w) * h * 4;
    // A record too short for the stored size counts as missing, and is not even inflated.
    if (!packer.GetHeader(bin, &header) || header.uncompressedSize < bytes) return false;
    void* raw = nullptr;
    const bool found = packer.Get(bin, &header, &raw);
    // Takes the buffer before found is looked at, so it is freed on every return.
    std::unique_ptr<void, TFreeDeleter> data(raw);
    // Resize stands last, so the image is not touched until the whole record is in memory.
    if (!found || !data || header.uncompressedSize < bytes || !image->Resize(w, h)) return false;
    const auto* rows = static_cast<const uint8_t*>(data.get());
    for (int y = 0; y < h; ++y) std::memcpy(image->CacheMT(0, y), rows + int64_t(y) * w * 4, size_t(w) * 4);
    return true;
}

} // namespace

bool OpenWQDThumbFast(CImage32* image, std::string_view xml, const std::filesystem::path& packerPath,
                      int64_t packerStart, int* width, int* height) {
    tinyxml2::XMLDocument document;
    if (!ParseDocumentXml(xml, document)) return false;
    const tinyxml2::XMLElement* root = document.FirstChildElement("Tolvex");
    if (!root) return false;
    *width = OptionalIntOrZero(root, "width");
    *height = OptionalIntOrZero(root, "height");
    // The page size is already stored by now, so a false from here can still come with width and
    // height filled in.
    return ReadThumbRecord(image, root->FirstChildElement("Thumb"), packerPath, packerStart);
}

bool OpenWQDThumb(CImage32* image, const std::filesystem::path& xmlPath,
                  const std::filesystem::path& packerPath, int64_t packerStart, int64_t packerEnd, int* width,
                  int* height) {
    CPackerDecode packer;
    // packerEnd is compared with the length of the whole file, not of the part after packerStart.
    if (!packer.Open(packerPath) || packer.Length() != packerEnd) return false;
    std::string xml;
    if (!LoadWQDXml(xmlPath, &xml)) return false;
    return OpenWQDThumbFast(image, xml, packerPath, packerStart, width, height);
}

bool OpenWQMThumb(CImage32* image, const std::filesystem::path& path, int* width, int* height) {
    std::string xml;
    int64_t start = 0, end = 0;
    if (!OpenWQMPrepareMem(path, &xml, &start, &end)) return false;
    int w = 0, h = 0;
    // The result is dropped because a missing thumbnail is no failure here; w and h keep their
    // zeros when the XML does not parse or has no root "Tolvex".
    OpenWQDThumbFast(image, xml, path, start, &w, &h);
    *width = w;
    *height = h;
    return true;
}

} // namespace kiln
