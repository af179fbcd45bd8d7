/*
 * Loading reads the whole file into memory under the size cap and has tinyxml2 parse the bytes;
 * saving prints the whole document before the file is replaced. Both report exhausted memory as
 * false, whereas ReadXmlFileBytes lets that exception through to its caller.
 */
#include "core/base/xml_file.h"

#include <fstream>
#include <new>
#include <string>

#include "core/base/file_replace.h"
#include "core/base/xml_printer.h"

namespace kiln {
bool ReadXmlFileBytes(const std::filesystem::path& path, std::string& bytes) {
    std::error_code error;
    const uint64_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxXmlFileBytes) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.resize(size);
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // A file that shrank after the size check yields fewer bytes, so the string is cut to the
    // count really read; that still counts as success.
    bytes.resize(static_cast<size_t>(in.gcount()));
    // A file that grew while we read it is cut at the size we checked.
    return !in.bad();
}

bool LoadXmlFile(const std::filesystem::path& path, tinyxml2::XMLDocument& document) {
    document.Clear();
    try {
        std::string bytes;
        if (!ReadXmlFileBytes(path, bytes)) return false;
        return document.Parse(bytes.data(), bytes.size()) == tinyxml2::XML_SUCCESS;
    } catch (const std::bad_alloc&) {
        document.Clear();
        return false;
    }
}

bool SaveXmlFile(const std::filesystem::path& path, const tinyxml2::XMLDocument& document) {
    try {
        return ReplaceFileContents(path, PrintXml(document));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace kiln
