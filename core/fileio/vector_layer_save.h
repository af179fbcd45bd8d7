#pragma once
// Writes the objects of a vector layer as XML: one "S" element per object, in list order, with
// the attributes of its kind. Inside a document the pixels of image and text objects go to the
// document's packer, one zlib record of row records per object named by the caller's prefix and
// the object's index in the list; a ".vov" file holds the elements only, under a root "VL" that
// carries the page size. The layer is only read.
#include "core/base/packer.h"
#include "core/engine/manga_layer.h"

#include <filesystem>
#include <string_view>

#include <tinyxml2.h>

namespace kiln {

// Appends the elements to element and, with a packer, the records. False when a record could
// not be added or a 3D object's scene could not be written (the rest is still written, but the
// result must not be kept). A layer of another kind writes nothing.
bool SaveVectorLayer(const CMangaLayer* layer, tinyxml2::XMLElement& element, CPackerEncode* packer,
                     std::string_view prefix);
// Fills document with the declaration and the root "VL" of a ".vov" file of a page of width x
// height pixels.
bool SaveVectorLayer(int width, int height, const CMangaLayer* layer, tinyxml2::XMLDocument& document);
// Writes the ".vov" file; false, the old file kept as it was, when it cannot be written whole.
bool SaveVectorLayer(int width, int height, const CMangaLayer* layer, const std::filesystem::path& path);

} // namespace kiln
