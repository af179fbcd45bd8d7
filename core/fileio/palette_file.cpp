/*
 * Turns a list of named colours into an XML document and back, leaving the disk work to
 * SaveXmlFile and LoadXmlFile. Swatches are written and read in list order, so each keeps its
 * place unless one before it is dropped. Reading fills a list of its own and hands it over only at
 * the end, which keeps the caller's palette whole on an early return.
 */
#include "core/fileio/palette_file.h"

#include <cstdint>
#include <string>
#include <utility>

#include <tinyxml2.h>

#include "core/base/number_text.h"
#include "core/base/xml_file.h"
#include "core/base/xml_helpers.h"

namespace kiln {
namespace {

// An empty text counts as 0; anything but a whole 32-bit integer fails. The channel keeps the
// low byte, so 300 is 44 and -1 is 255, as older files may hold.
bool ReadChannel(const tinyxml2::XMLElement* element, const char* name, uint8_t& channel) {
    const std::string text = Attribute(element, name);
    int value = 0;
    if (!text.empty() && !ParseInt(text, value)) return false;
    channel = static_cast<uint8_t>(value);
    return true;
}

} // namespace

bool SavePalette(const std::filesystem::path& path, const std::vector<CMangaPalette>& palette) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement("Palette");
    document.InsertEndChild(root);
    for (const CMangaPalette& swatch : palette) {
        tinyxml2::XMLElement* element = document.NewElement("Color");
        // tinyxml2 copies attribute text, so the temporary string may end with the statement.
        element->SetAttribute("r", IntToString(swatch.color.r).c_str());
        element->SetAttribute("g", IntToString(swatch.color.g).c_str());
        element->SetAttribute("b", IntToString(swatch.color.b).c_str());
        SetAttributeUnicode(element, "name", swatch.name);
        root->InsertEndChild(element);
    }
    return SaveXmlFile(path, document);
}

bool OpenPalette(const std::filesystem::path& path, std::vector<CMangaPalette>& palette) {
    tinyxml2::XMLDocument document;
    if (!LoadXmlFile(path, document)) return false;
    const tinyxml2::XMLElement* root = document.FirstChildElement("Palette");
    if (!root) return true;
    std::vector<CMangaPalette> swatches;
    for (const tinyxml2::XMLElement* element = root->FirstChildElement("Color"); element;
         element = element->NextSiblingElement("Color")) {
        CMangaPalette swatch;
        // The checks stop at the first bad channel; the half-filled swatch is local to this pass,
        // so the next one starts from the defaults again.
        if (!ReadChannel(element, "r", swatch.color.r) || !ReadChannel(element, "g", swatch.color.g) ||
            !ReadChannel(element, "b", swatch.color.b))
            continue;
        swatch.name = AttributeUnicode(element, "name");
        swatches.push_back(std::move(swatch));
    }
    // A "Palette" root without any "Color" gets here too and empties the list, unlike a file
    // without that root.
    palette = std::move(swatches);
    return true;
}

} // namespace kiln
