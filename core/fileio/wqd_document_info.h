#pragma once
// The summary of a document read from its XML alone, without pixels: page size, resolution,
// the number of layers and of comic page guides. For project pages and templates.
#include <filesystem>
#include <string_view>

namespace kiln {

struct CWQDDocumentInfo {
    CWQDDocumentInfo() { Clear(); }
    void Clear() {
        width = 1;
        height = 1;
        dpi = 600;
        layerCount = 0;
        comicGuideCount = 0;
    }
    // Resets the summary and fills it from an XML file; false when it cannot be read, is not
    // well formed or has no root "Tolvex". Absent or malformed values give 0.
    bool Open(const std::filesystem::path& xmlPath);
    bool OpenXml(std::string_view xml);

    int width;
    int height;
    int dpi;
    int layerCount;
    // The comic page guide objects of the vector layers ("S" elements of type "comic").
    int comicGuideCount;
};

// The summary of a ".wqm" from its XML part.
bool OpenWQMDocumentInfo(const std::filesystem::path& path, CWQDDocumentInfo* info);

} // namespace kiln
