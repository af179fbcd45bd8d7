/*
 * Converts a text object to and from the attributes and "Line" children of an XML element. Writing
 * puts out the settings one by one, with words for unit and alignment; reading looks the same keys
 * up by name, in an order of its own. What the reader finds no usable word for stays as the
 * caller's object has it, so that object supplies the defaults.
 */
#include "core/fileio/text_property.h"

#include "core/base/number_text.h"
#include "core/engine/font_list.h"
#include "core/fileio/document_values.h"

#include <string_view>

namespace kiln {
namespace {

using tinyxml2::XMLElement;

constexpr int kAlignCentre = 1;
constexpr int kAlignEnd = 2;
// The edge colour is stored without its alpha, as RRGGBB.
constexpr uint32_t kRgbMask = 0x00FFFFFF;
constexpr uint32_t kOpaque = 0xFF000000;

// Any value other than 1 or 2 is written as "top".
const char* AlignWord(int align) {
    return align == kAlignCentre ? "center" : align == kAlignEnd ? "bottom" : "top";
}

// The number group: each step answers false for a malformed text, which ends the group.
bool ReadNumbers(const XMLElement* element, CTextBalloon& text) {
    // An empty size or spacing reads as 0, not as the object's value.
    for (auto [name, field] : {std::pair{"cs", &text.cs}, {"cm", &text.cm}, {"lm", &text.lm}}) {
        double value = 0.0;
        if (!ReadRealValue(element, name, value)) return false;
        *field = value;
    }
    // The field is assigned only after a successful read, so a malformed width leaves it
    // unchanged.
    int32_t edge = text.edgePixel;
    if (!ReadIntValue(element, "edgePixel", edge)) return false;
    text.edgePixel = edge;
    return ReadRealValue(element, "rotRad", text.rotRad);
}

} // namespace

void SetTextProperty(XMLElement& element, const CTextBalloon& text) {
    element.SetAttribute("type", "text");
    SetTextValue(&element, "font", text.font);
    // Any unit but 1 is stored as "pt" and comes back as 0.
    element.SetAttribute("unit", text.unit == 1 ? "pixel" : "pt");
    SetRealValue(&element, "cs", text.cs);
    SetRealValue(&element, "lm", text.lm);
    SetRealValue(&element, "cm", text.cm);
    SetBoolValue(&element, "column", text.column);
    SetBoolValue(&element, "bold", text.bold);
    SetBoolValue(&element, "italic", text.italic);
    SetBoolValue(&element, "strike", text.strike);
    SetBoolValue(&element, "under", text.under);
    element.SetAttribute("align", AlignWord(text.align));
    // Without an edge its colour is not stored either.
    if (text.edgePixel != 0) {
        SetIntValue(&element, "edgePixel", text.edgePixel);
        // A colour word of 0x803366CC is masked to 0x003366CC, so its alpha of 0x80 is lost.
        element.SetAttribute("edgeColor", NumToHexStr(text.edgeColor.Word() & kRgbMask, 6).c_str());
    }
    SetRealValue(&element, "rotRad", text.rotRad);
    for (const std::wstring& line : text.textLines)
        SetTextValue(element.InsertNewChildElement("Line"), "text", line);
}

void GetTextProperty(const XMLElement* element, CTextBalloon& text, const CFontList* fonts) {
    const std::wstring face = ReadTextValue(element, "font");
    // With a null fonts the character set is 0.
    text.SetFont(face, fonts ? fonts->Charset(face) : 0);
    text.column = ReadBoolValue(element, "column", false);
    text.bold = ReadBoolValue(element, "bold", false);
    text.italic = ReadBoolValue(element, "italic", false);
    text.strike = ReadBoolValue(element, "strike", false);
    text.under = ReadBoolValue(element, "under", false);
    const std::string_view unit = AttributeWord(element, "unit");
    if (unit == "pt") text.unit = 0;
    if (unit == "pixel") text.unit = 1;
    const std::string_view align = AttributeWord(element, "align");
    if (align == "center") text.align = kAlignCentre;
    // "right" is taken too, though AlignWord writes only "bottom"; "top" matches neither test and
    // leaves align alone.
    if (align == "bottom" || align == "right") text.align = kAlignEnd;
    // The OR restores full alpha: 0x003366CC becomes 0xFF3366CC.
    if (!AttributeWord(element, "edgeColor").empty())
        text.edgeColor = Bpp32(ReadColorValue(element, "edgeColor").Word() | kOpaque);
    // The result is dropped on purpose, so a malformed number does not keep the lines below from
    // being read.
    ReadNumbers(element, text);
    for (const XMLElement* line = element->FirstChildElement("Line"); line;
         line = line->NextSiblingElement("Line"))
        text.textLines.push_back(ReadTextValue(line, "text"));
}

} // namespace kiln
