#pragma once
// A layer's element "Layer" of the document tree, and the names of the packer records that
// belong to the layer at a stack index. The writer puts every key in the order the file keeps
// them: the keys every layer carries, the conditional ones (folder open, watercolour edge,
// vector count and anti-alias, the block names), those of the layer's kind, and "type" last.
// Reading is split where the document reader has work of its own between the steps: the head
// decides whether and which layer is made, the kind's values follow the layer's pixels, and
// the properties come last.
#include "core/base/packer.h"
#include "core/engine/font_list.h"
#include "core/engine/layer_types.h"
#include "core/fileio/left_out.h"

#include <cstdint>
#include <string>
#include <string_view>

#include <tinyxml2.h>

namespace kiln {

class CMangaCore;
class CMangaEngine;
class CMangaLayer;

// "layer" index "img": the layer's pixel block.
std::string LayerBlockName(int index);
// "layer" index "overlay" and "layer" index "vector": the prefixes of the records of its
// materials and of its vector objects.
std::string LayerOverlayPrefix(int index);
std::string LayerVectorPrefix(int index);

// The "type" word of a kind; empty for a 64-bit layer, which no reader makes again (the writer
// stores one as the 32-bit layer its block holds).
std::string LayerTypeWord(TLayerType type);
// False for any other word.
bool LayerTypeOfWord(std::string_view word, TLayerType* type);

// Appends the element of the layer at index of page to the "Layers" element and returns it; the
// pictures of the layer's materials go into packer.
tinyxml2::XMLElement* WriteLayer(const CMangaLayer& layer, int index, const CMangaCore& page,
                                 tinyxml2::XMLElement* layers, CPackerEncode* packer);

// What decides whether and which layer an element gives.
struct TLayerHead {
    int32_t id = 0;
    int32_t parentId = -1;
    bool visible = true;
    int32_t width = 0;
    int32_t height = 0;
    // "binType" "2": the block holds tiles; anything else, the older rows.
    bool tiledBlock = false;
    std::string bin;
    TLayerType type = Layer32bpp;
    // No layer is made: an unknown "type", or a width or height that is empty, 0 or malformed.
    bool skip = false;
};
// False for a malformed "id" or "parentId", which fails the document.
bool ReadLayerHead(const tinyxml2::XMLElement* element, TLayerHead* head);

// What the kind's values are read with besides the element.
struct TLayerReadSources {
    // The document's records (null: materials come without their pictures).
    CPackerDecode* packer = nullptr;
    // The element's position among the "Layer" elements, which names its records.
    int index = 0;
    // Objects the vector reader made for the layer.
    int objectsRead = 0;
    // The installed faces, which give a text's character set.
    const CFontList* fonts = nullptr;
    // Where materials a full list passed over are counted (null: not counted).
    TLeftOut* leftOut = nullptr;
};

// The values of the layer's kind, after its pixels are in: a 32-bit layer's watercolour edge;
// an 8-bit layer's colour, screen tone and offset, then its tone is rendered; a 1-bit layer's
// colour; the materials of these three; a text layer's text object and colour; a folder's open
// flag; a vector layer's object count
// ("vectorCount", or the objects read when it is empty). False only for a malformed
// "vectorCount", which fails the document.
bool ReadLayerKindValues(const tinyxml2::XMLElement* element, CMangaLayer* layer,
                         const TLayerReadSources& sources);

// The properties every layer takes last, in this order: the offset (a layer off the 128-pixel
// grid is re-based onto it), name, blend mode, opacity, visibility, alpha protection, lock,
// anti-alias, clipping, masking and its type, link group, draft; on text layers the text's
// offset, anti-alias and colour. A malformed number stops there: the rest keep what the layer
// has and the answer is false, on which the caller leaves the layer's id and parent as made.
bool ReadLayerProperties(const tinyxml2::XMLElement* element, CMangaLayer* layer);

} // namespace kiln
