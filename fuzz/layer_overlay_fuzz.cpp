// Feeds a layer's "Material" elements and a packer file of their pictures to the materials
// reader. Input: the XML's length as a little-endian 16-bit word, the XML (a "Layer" element),
// then the packer file's bytes.
#include "core/engine/manga_layer.h"
#include "core/fileio/layer_overlay_tree.h"
#include "fuzz/xml_packer_input.h"

#include <tinyxml2.h>

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tinyxml2::XMLDocument xml;
    CPackerDecode packer;
    bool opened = false;
    if (!fuzz::SplitXmlAndPacker(data, size, xml, packer, opened)) return 0;
    CMangaLayer layer;
    layer.Initialize(256, 256);
    OpenLayerOverlay(&layer, xml.RootElement(), opened ? &packer : nullptr, "layer0overlay");
    return 0;
}
