#pragma once
// Reading and writing whole XML files. Reading goes through tinyxml2 and holds against hostile
// files (a size cap, no exception, tinyxml2's depth limit); writing goes through the program's
// printer and replaces the file safely.
#include <cstdint>
#include <filesystem>

#include <tinyxml2.h>

namespace kiln {

// Larger files are refused unread: the program's XML files are far smaller.
constexpr uint64_t kMaxXmlFileBytes = 64ull << 20;

// Clears `document` and parses the file into it. False when the file cannot be read, is too
// large or is not well-formed; in the last case the document keeps the elements completed before
// the fault.
bool LoadXmlFile(const std::filesystem::path& path, tinyxml2::XMLDocument& document);

// Prints the document with PrintXml and replaces the file with it; false when that fails, and
// then the old file is left as it was.
bool SaveXmlFile(const std::filesystem::path& path, const tinyxml2::XMLDocument& document);

} // namespace kiln
