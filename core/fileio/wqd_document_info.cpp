/*
 * Parses a document's XML and walks its layer elements once to fill the summary, decoding no
 * pixels. The two file openers just fetch the text, from an XML file or from the XML part of a
 * ".wqm", and hand it to OpenXml, which does the counting. OpenXml clears first, so counts from an
 * earlier document do not add up.
 */
#include "core/fileio/wqd_document_info.h"

#include "core/fileio/document_values.h"
#include "core/fileio/vector_layer_values.h"
#include "core/fileio/wqd_open.h"
#include "core/fileio/wqm_open.h"

#include <cstring>
#include <string>

#include <tinyxml2.h>

namespace kiln {

namespace {

using tinyxml2::XMLElement;

int IntOrZero(const XMLElement* element, const char* name) {
    int32_t value = 0;
    return ReadIntValue(element, name, value) ? value : 0;
}

bool Is(const XMLElement* element, const char* type) {
    const char* value = element->Attribute("type");
    return value && std::strcmp(value, type) == 0;
}

} // namespace

bool CWQDDocumentInfo::Open(const std::filesystem::path& xmlPath) {
    // Cleared before loading, so a file that cannot be read leaves 1 x 1 at 600 dpi instead of the
    // last document's values.
    Clear();
    std::string xml;
    if (!LoadWQDXml(xmlPath, &xml)) return false;
    return OpenXml(xml);
}

bool CWQDDocumentInfo::OpenXml(std::string_view xml) {
    Clear();
    tinyxml2::XMLDocument document;
    if (!ParseDocumentXml(xml, document)) return false;
    const XMLElement* root = document.FirstChildElement("Tolvex");
    if (!root) return false;
    width = IntOrZero(root, "width");
    height = IntOrZero(root, "height");
    dpi = IntOrZero(root, "dpi");
    const XMLElement* layers = root->FirstChildElement("Layers");
    for (const XMLElement* layer = layers ? layers->FirstChildElement("Layer") : nullptr; layer;
         layer = layer->NextSiblingElement("Layer")) {
        // Layers of every type count here; the guides are looked for in vector layers alone.
        ++layerCount;
        if (!Is(layer, "vector")) continue;
        for (const XMLElement* object = layer->FirstChildElement("S"); object;
             object = object->NextSiblingElement("S"))
            if (Is(object, "comic")) {
                ++comicGuideCount;
                GetComicTemplateInfo(object, comicTemplate);
            }
    }
    return true;
}

bool OpenWQMDocumentInfo(const std::filesystem::path& path, CWQDDocumentInfo* info) {
    std::string xml;
    int64_t start = 0, end = 0;
    // A failure here leaves info as it was, since the clearing happens in OpenXml.
    if (!OpenWQMPrepareMem(path, &xml, &start, &end)) return false;
    return info->OpenXml(xml);
}

} // namespace kiln
