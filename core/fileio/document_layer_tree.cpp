/*
 * Turns a layer into its XML element and back, leaving the layer's pixels to the caller.
 * WriteLayer builds the element in one pass and names the packer records after the layer's index;
 * only the materials' pictures are packed from here. Reading takes three calls on the same
 * element: ReadLayerHead fills a plain struct before there is a layer, then ReadLayerKindValues
 * and ReadLayerProperties work on the layer made from it. The reader must be given the index used
 * in writing, since the prefix of the materials' records is rebuilt from it.
 */
#include "core/fileio/document_layer_tree.h"

#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/document_values.h"
#include "core/fileio/layer_names.h"
#include "core/fileio/layer_overlay_tree.h"
#include "core/fileio/text_property.h"

#include <algorithm>
#include <array>

namespace kiln {
namespace {

using tinyxml2::XMLElement;

struct TTypeWord {
    TLayerType type;
    std::string_view word;
};
// Searched in both directions, by LayerTypeWord and LayerTypeOfWord, so a kind added here is
// written and recognised alike. Layer64bpp has no entry, which is why WriteLayer swaps in
// Layer32bpp before asking for the word.
constexpr std::array<TTypeWord, 6> kTypeWords = {{
    {Layer32bpp, "32bpp"},
    {Layer8bpp, "8bpp"},
    {Layer1bpp, "1bpp"},
    {LayerVector, "vector"},
    {LayerText, "text"},
    {LayerFolder, "folder"},
}};

// Indexed by THalftoneType.
constexpr std::array<std::string_view, 4> kHalftoneWords = {"none", "circle", "xline", "yline"};

// Indexed by the effect: 1 and 2 are the two watercolour-edge variants.
constexpr std::array<std::string_view, 3> kEffectWords = {"", "wcEdge", "wcEdge2"};

// The widest edge ReadEdge lets in; the writer stores the width as the layer has it.
constexpr int kMaxWcEdgePx = 10;
// The fallbacks of values that do not parse.
constexpr int kMalformedHalftoneLine = 60;
constexpr int kMalformedDensityValue = 10;

void SetWord(XMLElement* element, const char* name, std::string_view word) {
    element->SetAttribute(name, std::string(word).c_str());
}

// Gives the position of word in the table, or -1. Empty table entries are passed over, so an empty
// word never matches and index 0 of kEffectWords is never returned.
template <size_t N> int WordIndex(const std::array<std::string_view, N>& words, std::string_view word) {
    for (size_t i = 0; i < N; ++i)
        if (!words[i].empty() && word == words[i]) return int(i);
    return -1;
}

void WriteKindValues(const CMangaLayer& layer, XMLElement* element) {
    const TMangaLayerProp& prop = layer.prop;
    switch (layer.type) {
    case Layer8bpp:
        SetColorValue(element, "color", prop.color);
        // The cast to size_t turns a negative value into a huge one, so a single comparison guards
        // both ends of the table. Outside it the word is left out, but the line count is still
        // written.
        if (size_t(prop.halftoneType) < kHalftoneWords.size())
            SetWord(element, "halftoneType", kHalftoneWords[size_t(prop.halftoneType)]);
        SetIntValue(element, "halftoneLine", prop.halftoneLine);
        // Only type 1 leaves a trace in the element; without the attribute, ReadHalftone keeps the
        // density the layer already has.
        if (prop.halftoneDensityType == 1) {
            element->SetAttribute("halftoneDensityType", "fixed");
            SetIntValue(element, "halftoneDensityValue", prop.halftoneDensityValue);
        }
        break;
    case Layer1bpp:
        SetColorValue(element, "color", prop.color);
        break;
    case LayerText:
        SetIntValue(element, "tofsx", layer.tofsx);
        SetIntValue(element, "tofsy", layer.tofsy);
        SetBoolValue(element, "taa", layer.text.antiAlias);
        SetColorValue(element, "color", layer.text.textColor);
        break;
    default:
        break;
    }
}

// The watercolour edge of a 32-bit layer; without one of the two words the layer keeps none and
// the width and opacity are not looked at.
void ReadEdge(const XMLElement* element, CMangaLayer* layer) {
    const int effect = WordIndex(kEffectWords, AttributeWord(element, "effect"));
    if (effect < 0) return;
    // Set before the numbers are read, so a malformed width still leaves the edge switched on,
    // with the layer's own width and opacity.
    layer->prop.effect = effect;
    int32_t pixels = layer->prop.wcEdgePx, alpha = layer->prop.wcEdgeAlpha;
    if (!ReadIntValue(element, "wcEdgePx", pixels)) return;
    // Brings the width into 1 to 10: 0 becomes 1 and 25 becomes 10.
    layer->prop.wcEdgePx = std::clamp(pixels, 1, kMaxWcEdgePx);
    if (ReadIntValue(element, "wcEdgeAlpha", alpha)) layer->prop.wcEdgeAlpha = alpha;
}

void ReadHalftone(const XMLElement* element, CMangaLayer* layer) {
    TMangaLayerProp& prop = layer->prop;
    prop.color = ReadColorValue(element, "color");
    int32_t lines = 0;
    if (!ReadIntValue(element, "halftoneLine", lines)) lines = kMalformedHalftoneLine;
    const int type = WordIndex(kHalftoneWords, AttributeWord(element, "halftoneType"));
    // An unknown word gives -1 and SetHalftone is not called, so the line count read above goes
    // unused as well.
    if (type >= 0) layer->SetHalftone(THalftoneType(type), lines, true);
    const std::string_view density = AttributeWord(element, "halftoneDensityType");
    // Both words end as type 1, which WriteKindValues stores as "fixed".
    if (density == "fixed" || density == "step") {
        int32_t value = 0;
        if (!ReadIntValue(element, "halftoneDensityValue", value)) value = kMalformedDensityValue;
        prop.halftoneDensityType = 1;
        prop.halftoneDensityValue = value;
    }
    int32_t x = prop.ofsx, y = prop.ofsy;
    // Starts from the present offset and moves the layer only if both numbers parse.
    if (ReadIntValue(element, "ofsx", x) && ReadIntValue(element, "ofsy", y)) layer->SetOffset(x, y);
    // Comes last because the tone is rendered from the colour, type, density and offset set above.
    layer->UpdateHalftone();
}

} // namespace

std::string LayerBlockName(int index) {
    return "layer" + std::to_string(index) + "img";
}

std::string LayerOverlayPrefix(int index) {
    return "layer" + std::to_string(index) + "overlay";
}

std::string LayerVectorPrefix(int index) {
    return "layer" + std::to_string(index) + "vector";
}

std::string LayerTypeWord(TLayerType type) {
    for (const TTypeWord& entry : kTypeWords)
        if (entry.type == type) return std::string(entry.word);
    return {};
}

// Leaves *type untouched when no word matches, so the caller keeps its default.
bool LayerTypeOfWord(std::string_view word, TLayerType* type) {
    for (const TTypeWord& entry : kTypeWords)
        if (word == entry.word) {
            *type = entry.type;
            return true;
        }
    return false;
}

XMLElement* WriteLayer(const CMangaLayer& layer, int index, const CMangaCore& page, XMLElement* layers,
                       CPackerEncode* packer) {
    const TMangaLayerProp& prop = layer.prop;
    // ReadLayerHead skips an element whose width or height is 0, so the kinds not listed here are
    // given the page's size.
    const bool ownSize = layer.TypeBitmap() || layer.type == LayerText || layer.type == Layer64bpp;
    XMLElement* element = layers->InsertNewChildElement("Layer");
    SetIntValue(element, "ofsx", prop.ofsx);
    SetIntValue(element, "ofsy", prop.ofsy);
    SetIntValue(element, "width", ownSize ? layer.Width() : page.width);
    SetIntValue(element, "height", ownSize ? layer.Height() : page.height);
    element->SetAttribute("mode", ModeString(prop.mode).c_str());
    SetIntValue(element, "alpha", prop.alpha);
    SetBoolValue(element, "visible", prop.visible);
    SetBoolValue(element, "protectAlpha", prop.protectAlpha);
    SetBoolValue(element, "locked", prop.locked);
    SetBoolValue(element, "clipping", prop.clipping);
    SetBoolValue(element, "masking", prop.masking);
    SetIntValue(element, "maskingType", prop.maskingType);
    SetIntValue(element, "group", layer.group);
    SetIntValue(element, "id", layer.id);
    SetBoolValue(element, "draft", prop.draft);
    SetIntValue(element, "parentId", layer.parentId);
    SetTextValue(element, "name", prop.name);
    if (layer.type == LayerFolder) SetBoolValue(element, "folderOpen", layer.OpenFolder());
    // The test keeps the index inside kEffectWords and leaves all three attributes out for effect
    // 0, which ReadEdge takes as no edge.
    if (prop.effect == 1 || prop.effect == 2) {
        SetWord(element, "effect", kEffectWords[size_t(prop.effect)]);
        SetIntValue(element, "wcEdgePx", prop.wcEdgePx);
        SetIntValue(element, "wcEdgeAlpha", prop.wcEdgeAlpha);
    }
    if (layer.type == LayerVector) {
        SetIntValue(element, "vectorCount", layer.VectorCount());
        element->SetAttribute("aa", AAString(prop.aa).c_str());
    }
    // Marks the block as tiled, the value ReadLayerHead looks for. The block is only named here;
    // this function does not add it to the packer.
    element->SetAttribute("binType", "2");
    element->SetAttribute("bin", LayerBlockName(index).c_str());
    // Without a packer the materials are left out altogether, as their pictures would have nowhere
    // to go.
    const bool materials = layer.materials.Exists() && packer;
    // A text layer's materials come before its text, whose lines close the element.
    if (layer.type == LayerText) {
        if (materials) SaveLayerOverlay(&layer, element, packer, LayerOverlayPrefix(index));
        SetTextProperty(*element, layer.text);
    }
    WriteKindValues(layer, element);
    if (materials && layer.type != LayerText)
        SaveLayerOverlay(&layer, element, packer, LayerOverlayPrefix(index));
    // A 64-bit layer's block holds it at 8 bits a channel: it reads back as a 32-bit layer.
    element->SetAttribute("type", LayerTypeWord(layer.type == Layer64bpp ? Layer32bpp : layer.type).c_str());
    return element;
}

bool ReadLayerHead(const XMLElement* element, TLayerHead* head) {
    *head = TLayerHead();
    if (!ReadIntValue(element, "id", head->id) || !ReadIntValue(element, "parentId", head->parentId))
        return false;
    head->visible = ReadBoolValue(element, "visible", true);
    const bool sized =
        ReadIntValue(element, "width", head->width) && ReadIntValue(element, "height", head->height);
    head->tiledBlock = AttributeWord(element, "binType") == "2";
    head->bin = AttributeWord(element, "bin");
    // Evaluated left to right: without a usable size the type is not looked up and head->type
    // stays at Layer32bpp, so the type means something only when skip is false.
    head->skip = !sized || head->width == 0 || head->height == 0 ||
                 !LayerTypeOfWord(AttributeWord(element, "type"), &head->type);
    return true;
}

bool ReadLayerKindValues(const XMLElement* element, CMangaLayer* layer, const TLayerReadSources& sources) {
    // A case that breaks goes on to the materials below the switch; one that returns ends the
    // reading of the kind there.
    switch (layer->type) {
    case Layer32bpp:
        ReadEdge(element, layer);
        break;
    case Layer8bpp:
        ReadHalftone(element, layer);
        break;
    case Layer1bpp:
        layer->prop.color = ReadColorValue(element, "color");
        break;
    case LayerText:
        GetTextProperty(element, layer->text, sources.fonts);
        // Set after GetTextProperty, so the element's colour is the one that stays.
        layer->text.textColor = ReadColorValue(element, "color");
        return true;
    case LayerFolder:
        layer->SetOpenFolder(ReadBoolValue(element, "folderOpen", true));
        return true;
    case LayerVector: {
        int32_t count = sources.objectsRead;
        if (!ReadIntValue(element, "vectorCount", count)) return false;
        layer->SetVectorCount(count);
        return true;
    }
    default:
        return true;
    }
    const int32_t leftOut =
        OpenLayerOverlay(layer, element, sources.packer, LayerOverlayPrefix(sources.index));
    // Added rather than assigned, so what was counted for earlier layers is kept.
    if (sources.leftOut) sources.leftOut->materials += leftOut;
    return true;
}

bool ReadLayerProperties(const XMLElement* element, CMangaLayer* layer) {
    TMangaLayerProp& prop = layer->prop;
    // Numbers go into locals first, here and below, so a malformed one leaves its own field as it
    // was.
    int32_t x = 0, y = 0;
    if (!ReadIntValue(element, "ofsx", x) || !ReadIntValue(element, "ofsy", y)) return false;
    layer->SetOffset(x, y);
    // Asked after SetOffset, so the test concerns the offset just read. The zero move is made for
    // its re-basing, not to shift the layer.
    if (!layer->IsOffsetAligned()) layer->Move(0, 0);
    prop.name = ReadTextValue(element, "name");
    prop.mode = StringMode(AttributeWord(element, "mode"));
    int32_t alpha = 255;
    if (!ReadIntValue(element, "alpha", alpha)) return false;
    // Keeps the low 8 bits; 0 to 255 pass unchanged.
    prop.alpha = uint8_t(alpha);
    prop.visible = ReadBoolValue(element, "visible", true);
    prop.protectAlpha = ReadBoolValue(element, "protectAlpha", false);
    prop.locked = ReadBoolValue(element, "locked", false);
    prop.aa = StringAA(AttributeWord(element, "aa"));
    prop.clipping = ReadBoolValue(element, "clipping", false);
    prop.masking = ReadBoolValue(element, "masking", false);
    // The values a layer gets when the attributes are empty: masking type 0 and group -1.
    int32_t maskingType = 0, group = -1;
    if (!ReadIntValue(element, "maskingType", maskingType)) return false;
    prop.maskingType = maskingType;
    if (!ReadIntValue(element, "group", group)) return false;
    layer->group = group;
    prop.draft = ReadBoolValue(element, "draft", false);
    if (layer->type != LayerText) return true;
    // Both numbers must parse before either is stored, so the text never ends up with one new and
    // one old coordinate.
    int32_t textX = 0, textY = 0;
    if (!ReadIntValue(element, "tofsx", textX) || !ReadIntValue(element, "tofsy", textY)) return false;
    layer->tofsx = textX;
    layer->tofsy = textY;
    layer->text.antiAlias = ReadBoolValue(element, "taa", true);
    layer->text.textColor = ReadColorValue(element, "color");
    return true;
}

} // namespace kiln
