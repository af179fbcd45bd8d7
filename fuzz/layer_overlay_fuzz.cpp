// Feeds a layer's "Material" elements and a packer file of their pictures to the materials
// reader. Input: the XML's length as a little-endian 16-bit word, the XML (a "Layer" element),
// then the packer file's bytes.
#include "core/engine/manga_layer.h"
#include "core/fileio/layer_overlay_tree.h"
#include "core/image/byte_fields.h"
#include "fuzz/memory_file.h"

#include <tinyxml2.h>

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t xmlLength = Le16(data);
    if (size - 2 < xmlLength) return 0;
    tinyxml2::XMLDocument xml;
    if (xml.Parse(reinterpret_cast<const char*>(data + 2), xmlLength) != tinyxml2::XML_SUCCESS ||
        !xml.RootElement())
        return 0;
    static fuzz::MemoryFile input;
    const std::filesystem::path path = input.Hold(data + 2 + xmlLength, size - 2 - xmlLength);
    CPackerDecode packer;
    const bool opened = packer.Open(path);
    CMangaLayer layer;
    layer.Initialize(256, 256);
    OpenLayerOverlay(&layer, xml.RootElement(), opened ? &packer : nullptr, "layer0overlay");
    return 0;
}
