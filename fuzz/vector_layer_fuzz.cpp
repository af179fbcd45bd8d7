// Feeds a vector layer's "S" elements and a packer file of their pictures to the vector-layer
// reader, 3D scenes included. Input: the XML's length as a little-endian 16-bit word, the XML (a
// "Layer" element), then the packer file's bytes. What was read is written again, so that the
// writer meets every object the reader can make.
#include "core/engine/manga_engine.h"
#include "core/fileio/vector_layer_open.h"
#include "core/fileio/vector_layer_save.h"
#include "core/scene3d/vector_scene3d.h"
#include "fuzz/fontconfig_leaks.h"
#include "fuzz/xml_packer_input.h"

#include <cstdlib>

#include <fontconfig/fontconfig.h>
#include <tinyxml2.h>

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tinyxml2::XMLDocument xml;
    CPackerDecode packer;
    bool opened = false;
    if (!fuzz::SplitXmlAndPacker(data, size, xml, packer, opened)) return 0;
    static const bool installed = [] {
        InstallScene3D();
        // Text objects are rendered through fontconfig, which keeps its set until asked to free it.
        std::atexit([] { FcFini(); });
        return true;
    }();
    (void)installed;
    CMangaEngine page(nullptr, nullptr);
    page.Initialize(64, 64, Layer32bpp);
    int index = 0;
    CMangaLayer* layer = page.AddLayerVector(&index, false);
    if (!layer) return 0;
    if (!OpenVectorLayer(layer, xml.RootElement(), opened ? &packer : nullptr, "layer0vector", nullptr,
                         nullptr))
        return 0;
    tinyxml2::XMLDocument out;
    SaveVectorLayer(64, 64, layer, out);
    return 0;
}
