#pragma once
// A vector layer sent to a ".vov" file and brought back into the active layer: the object
// panel's export and import.
#include "core/fileio/vector_layer_open.h"

#include <filesystem>

namespace kiln {

class CFontList;
class CMangaEvent;

// Writes the active vector layer's objects with the page's size: no pixels, no record, no
// update bits. False when the active layer is not a vector layer or the file cannot be written
// (an existing file is then kept as it was).
bool ExportVOV(CMangaEvent* event, const std::filesystem::path& path);

// Reads the file aside first; only a whole read replaces the active layer's objects with the
// file's, as one record "Vector (Import)" that undo takes back to the objects before. Otherwise
// false, with the reason in read->error, and the layer and the history as they were: the file is
// missing or not well-formed, not a vector layer file, holds a number that does not read, or
// memory ran out. read->passedOver counts the objects past a full layer's 1024. A layer that is
// not a vector layer: false, nothing read, *read untouched.
bool ImportVOV(CMangaEvent* event, const std::filesystem::path& path, const CFontList* fonts,
               TVectorLayerRead* read = nullptr);

} // namespace kiln
