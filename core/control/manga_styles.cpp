/*
 * Keeps the list of canvas size presets and moves it to and from an XML file. Open turns each
 * "Style" element into a preset through the small readers, which fill in defaults for empty
 * attributes, and Save writes the same attributes back in list order. Add maintains the order by
 * putting the preset used last at the front, so a saved and reopened list keeps its ranking.
 */
#include "core/control/manga_styles.h"

#include "core/base/number_text.h"
#include "core/base/xml_file.h"
#include "core/base/xml_helpers.h"

#include <cmath>
#include <string>

namespace kiln {

namespace {

constexpr double kDefaultSize = 512.0;
constexpr int kDefaultDpi = 600;

const char* UnitName(int32_t unit) {
    switch (unit) {
    case TMangaStyle::UnitCm:
        return "cm";
    case TMangaStyle::UnitInch:
        return "inch";
    default:
        return "pixel";
    }
}

// The counterpart of UnitName: the two must agree on the spelling, because any other text,
// including a missing attribute, is read as pixels.
int32_t UnitOf(const std::string& name) {
    if (name == "cm") return TMangaStyle::UnitCm;
    if (name == "inch") return TMangaStyle::UnitInch;
    return TMangaStyle::UnitPixel;
}

bool ReadSize(const tinyxml2::XMLElement* element, const char* name, double& value) {
    const std::string text = Attribute(element, name);
    if (text.empty()) {
        value = kDefaultSize;
        return true;
    }
    return ParseDouble(text, value) && std::isfinite(value);
}

bool ReadDpi(const tinyxml2::XMLElement* element, int32_t& value) {
    const std::string text = Attribute(element, "dpi");
    if (text.empty()) {
        value = kDefaultDpi;
        return true;
    }
    int parsed = 0;
    if (!ParseInt(text, parsed)) return false;
    value = parsed;
    return true;
}

} // namespace

// Appends without clearing the list, comparing presets or applying the limit, so opening the same
// file twice lists its presets twice.
void CMangaStyles::Open(const std::filesystem::path& path) {
    tinyxml2::XMLDocument document;
    if (!LoadXmlFile(path, document)) return;
    tinyxml2::XMLElement* root = document.FirstChildElement("Styles");
    if (!root) return;
    for (const tinyxml2::XMLElement* element = root->FirstChildElement("Style"); element;
         element = element->NextSiblingElement("Style")) {
        TMangaStyle style;
        if (!ReadSize(element, "width", style.width) || !ReadSize(element, "height", style.height) ||
            !ReadDpi(element, style.dpi))
            continue;
        style.widthUnit = UnitOf(Attribute(element, "widthUnit"));
        style.heightUnit = UnitOf(Attribute(element, "heightUnit"));
        m_styles.push_back(style);
    }
}

bool CMangaStyles::Save(const std::filesystem::path& path) const {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    // The document owns the elements it creates, so nothing is freed here.
    tinyxml2::XMLElement* root = document.NewElement("Styles");
    document.InsertEndChild(root);
    for (const TMangaStyle& style : m_styles) {
        tinyxml2::XMLElement* element = document.NewElement("Style");
        element->SetAttribute("width", DoubleToString(style.width).c_str());
        element->SetAttribute("height", DoubleToString(style.height).c_str());
        element->SetAttribute("widthUnit", UnitName(style.widthUnit));
        element->SetAttribute("heightUnit", UnitName(style.heightUnit));
        element->SetAttribute("dpi", IntToString(style.dpi).c_str());
        root->InsertEndChild(element);
    }
    return SaveXmlFile(path, document);
}

// Units are compared as they stand, without conversion: 1 inch and 2.54 cm are different styles,
// while 21.0 and 21.005 cm match. Neither pointer may be null.
bool CMangaStyles::SameStyle(const TMangaStyle* a, const TMangaStyle* b) {
    return std::fabs(a->width - b->width) < 0.01 && std::fabs(a->height - b->height) < 0.01 &&
           a->widthUnit == b->widthUnit && a->heightUnit == b->heightUnit && a->dpi == b->dpi;
}

bool CMangaStyles::Add(const TMangaStyle* style) {
    for (size_t i = 0; i < m_styles.size(); ++i) {
        if (!SameStyle(&m_styles[i], style)) continue;
        // The style passed in must not point into this list, as erasing shifts the entries before
        // it is read. Leaving right after the insertion keeps the loop from running on over
        // changed indices.
        m_styles.erase(m_styles.begin() + std::ptrdiff_t(i));
        m_styles.insert(m_styles.begin(), *style);
        return false;
    }
    m_styles.insert(m_styles.begin(), *style);
    // The new preset is already in front, so the cut takes the last entry, the one unused for
    // longest.
    if (m_styles.size() > size_t(kMaxStyles)) m_styles.resize(kMaxStyles);
    return true;
}

void CMangaStyles::Remove(int index) {
    if (index < 0 || index >= Count()) return;
    m_styles.erase(m_styles.begin() + index);
}

} // namespace kiln
