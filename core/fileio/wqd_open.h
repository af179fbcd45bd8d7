#pragma once
// The document reader: the document tree of an XML file and the packer records it names, read
// into a page; as a new page, appended above a page's layers, or into a page's layers by id.
// Every size and offset is checked before anything is allocated from it.
#include "core/base/progress.h"
#include "core/engine/font_list.h"
#include "core/fileio/wqd_open_info.h"

#include <filesystem>
#include <string>
#include <string_view>

#include <tinyxml2.h>

namespace kiln {

class CMangaEngine;

// A layer whose size or offset passes this many pixels is passed over and listed missing.
constexpr int kMaxReadLayerSide = 131072;

// Reads xmlPath and the packer at packerPath, scanned from packerStart, which must be exactly
// packerSize bytes long. False with info->error set: before the page is touched for a missing
// or mis-sized packer, an unreadable XML file or a vector layer; with the page partly read for
// a malformed number or when the callback, asked before each layer, answers false (the caller
// then drops the page; a layer import takes its added layers away again).
bool OpenWQDProject(CMangaEngine* page, const std::filesystem::path& xmlPath,
                    const std::filesystem::path& packerPath, int64_t packerStart, int64_t packerSize,
                    const CFontList* fonts, CWQDOpenInfo* info, TProgressCallback callback);
// The same with the XML already in memory (the XML part of a ".wqm").
bool OpenWQDProjectXml(CMangaEngine* page, std::string_view xml, const std::filesystem::path& packerPath,
                       int64_t packerStart, int64_t packerSize, const CFontList* fonts, CWQDOpenInfo* info,
                       TProgressCallback callback);

// The whole XML file of a pair, as the readers of the document, its thumbnail and its summary
// take it; false when the file cannot be read or is larger than any XML file the program reads
// (kMaxXmlFileBytes).
bool LoadWQDXml(const std::filesystem::path& path, std::string* text);

// Parses a document's XML as every reader of documents does. False, without parsing, when it is
// larger than kMaxXmlFileBytes or lists more "Layer" elements than a page can hold (no file the
// program writes does, and each element costs memory before a layer is made), and when it is
// not well formed or memory runs out.
bool ParseDocumentXml(std::string_view xml, tinyxml2::XMLDocument& document);

} // namespace kiln
