#pragma once
// Reading and writing whole XML files. Reading goes through tinyxml2 and holds against hostile
// files (a size cap, no exception, tinyxml2's depth limit); writing goes through the program's
// printer and replaces the file safely.
#include <cstdint>
#include <filesystem>
#include <string>

#include <tinyxml2.h>

namespace kiln {

// Larger files are refused unread: the program's XML files are far smaller.
constexpr uint64_t kMaxXmlFileBytes = 64ull << 20;

// The file's bytes; false when it cannot be read or is too large.
bool ReadXmlFileBytes(const std::filesystem::path& path, std::string& bytes);

// Clears `document` and parses the file into it. False, and the document empty, when the file
// cannot be read, is too large or is not well-formed.
bool LoadXmlFile(const std::filesystem::path& path, tinyxml2::XMLDocument& document);

// Prints the document with PrintXml and replaces the file with it; false when that fails, and
// then the old file is left as it was.
bool SaveXmlFile(const std::filesystem::path& path, const tinyxml2::XMLDocument& document);

} // namespace kiln
