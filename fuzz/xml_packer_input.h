#pragma once
// Input of the fuzz targets whose reader takes an element together with a packer of its records:
// the XML's length as a little-endian 16-bit word, the XML, then the packer file's bytes.
#include "core/base/byte_fields.h"
#include "core/base/packer.h"
#include "fuzz/memory_file.h"

#include <tinyxml2.h>

namespace kiln::fuzz {

// Parses the XML part into xml and opens the rest as packer; false when the input holds no
// element. opened says whether the rest is a packer file the reader may take.
inline bool SplitXmlAndPacker(const uint8_t* data, size_t size, tinyxml2::XMLDocument& xml,
                              CPackerDecode& packer, bool& opened) {
    if (size < 2) return false;
    const size_t xmlLength = Le16(data);
    if (size - 2 < xmlLength) return false;
    if (xml.Parse(reinterpret_cast<const char*>(data + 2), xmlLength) != tinyxml2::XML_SUCCESS ||
        !xml.RootElement())
        return false;
    static MemoryFile input;
    opened = packer.Open(input.Hold(data + 2 + xmlLength, size - 2 - xmlLength));
    return true;
}

} // namespace kiln::fuzz
