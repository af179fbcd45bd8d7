// Feeds a vector layer's "S" elements and a packer file of their pictures to the vector-layer
// reader, 3D scenes included. Input: the XML's length as a little-endian 16-bit word, the XML (a
// "Layer" element), then the packer file's bytes. What was read is written again, so that the
// writer meets every object the reader can make.
#include "core/fileio/vector_layer_open.h"
#include "core/fileio/vector_layer_save.h"
#include "fuzz/vector_page.h"
#include "fuzz/xml_packer_input.h"

#include <tinyxml2.h>

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tinyxml2::XMLDocument xml;
    CPackerDecode packer;
    bool opened = false;
    if (!fuzz::SplitXmlAndPacker(data, size, xml, packer, opened)) return 0;
    fuzz::VectorPage target;
    CMangaLayer* layer = target.layer;
    if (!layer) return 0;
    if (!OpenVectorLayer(layer, xml.RootElement(), opened ? &packer : nullptr, "layer0vector", nullptr,
                         nullptr))
        return 0;
    tinyxml2::XMLDocument out;
    SaveVectorLayer(64, 64, layer, out);
    return 0;
}
