#pragma once
// A layer's materials in a document: one "Material" child of the layer's element per material,
// in list order, and for each picture a record in the packer holding its pixels in the row
// layout, named by the caller's prefix ("layer" index "overlay") and the material's position in
// the list.
#include "core/base/packer.h"
#include "core/engine/manga_layer.h"

#include <string_view>

#include <tinyxml2.h>

namespace kiln {

// Appends the elements to element and the picture records to packer.
void SaveLayerOverlay(const CMangaLayer* layer, tinyxml2::XMLElement* element, CPackerEncode* packer,
                      std::string_view prefix);

// Appends one material per readable "Material" child and redraws the layer's materials once.
// A null packer reads no pixels. A picture whose record is missing, or whose stored size is not
// one a page can hold or memory can take, becomes a 1 x 1 transparent picture; a damaged record
// gives the rows before the damage. Elements of an unknown kind, polygons without points, or
// with a number that does not parse or a point count beyond the points stored, are skipped.
// Answers how many elements a full list passed over.
int32_t OpenLayerOverlay(CMangaLayer* layer, const tinyxml2::XMLElement* element, CPackerDecode* packer,
                         std::string_view prefix);

} // namespace kiln
