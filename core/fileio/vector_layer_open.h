#pragma once
// Rebuilds the objects of a vector layer from the vector-layer XML: the "S" children of a
// document's "Layer" element with the document's packer (pixels of image and text objects), or
// the root "VL" of a ".vov" file (no pixels; text is rendered again). Missing attributes take
// the kind's defaults; a layer holding 1024 objects passes further elements over and counts them.
//
// A read is all or nothing: the new objects are built aside and appended to the layer's list
// only when every element read, so a malformed number leaves the layer with exactly the objects
// it had, and the answer says why.
#include "core/base/packer.h"
#include "core/base/progress.h"
#include "core/engine/font_list.h"
#include "core/engine/manga_layer.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

#include <tinyxml2.h>

namespace kiln {

// Why a read answered false.
enum TVectorReadError : int32_t {
    VectorReadOk = 0,
    // A number that has no fallback is malformed (or not finite).
    VectorReadNumber = 1,
    // A 3D object, while no 3D library has installed the reader of scenes.
    VectorReadScene3D = 2,
    // The file cannot be read or is not well-formed XML.
    VectorReadFile = 3,
    // The document's top element is not "VL".
    VectorReadRoot = 4,
    // Memory ran out while building an object.
    VectorReadMemory = 5,
};

struct TVectorLayerRead {
    TVectorReadError error = VectorReadOk;
    // The page size a ".vov" file was saved from ("w" and "h" of "VL"; 0 when absent), which
    // the open routine gives its new page.
    int32_t width = 0;
    int32_t height = 0;
    // Objects passed over because the layer, or a 3D object's scene, was full: the read still
    // answers true, and the artist is told.
    int32_t passedOver = 0;
    // With VectorReadNumber, the line of the text the number stood on: that of its object's
    // element, or of "VL" for the page size (1 is the first line; 0 when the elements were not
    // parsed from a text).
    int32_t line = 0;
};

// Appends the objects of element's "S" children to layer. packer may be null (no pixels); the
// record of the i-th "S" is prefix + i. fonts gives text objects their character set. One step
// is reported to progress after each stretch of objects read. Objects are read on the worker
// pool in the order of their elements; texts and 3D objects on the calling thread.
bool OpenVectorLayer(CMangaLayer* layer, const tinyxml2::XMLElement* element, CPackerDecode* packer,
                     std::string_view prefix, const CFontList* fonts, TProgressCallback progress,
                     TVectorLayerRead* result = nullptr);
// The ".vov" document form: the top element must be "VL".
bool OpenVectorLayer(CMangaLayer* layer, const tinyxml2::XMLDocument& document, const CFontList* fonts,
                     TProgressCallback progress, TVectorLayerRead* result = nullptr);
bool OpenVectorLayer(CMangaLayer* layer, const std::filesystem::path& path, const CFontList* fonts,
                     TProgressCallback progress, TVectorLayerRead* result = nullptr);

} // namespace kiln
