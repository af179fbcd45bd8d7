#pragma once
// Small helpers over tinyxml2 that every XML reader and writer of the program uses: counting and
// picking child elements by name, and attribute texts exchanged as UTF-8 (the files' encoding),
// in the system code page or as wide text. Element and attribute names compare byte for byte.
#include <string>
#include <string_view>

#include <tinyxml2.h>

namespace kiln {

// Number of child elements called `name`.
int TiChildNum(const tinyxml2::XMLElement* element, const char* name);
// The child element called `name` at `index` among those of that name; null when out of range.
tinyxml2::XMLElement* TiChildElement(tinyxml2::XMLElement* element, const char* name, int index);
// The first child called `name` whose attribute `attributeName` exists and equals `attributeValue`.
tinyxml2::XMLElement* TiChildElement(tinyxml2::XMLElement* element, const char* name,
                                     const char* attributeName, const char* attributeValue);
// The last child element called `name`; null when there is none.
tinyxml2::XMLElement* TiLastChild(tinyxml2::XMLElement* element, const char* name);

// The attribute's UTF-8 text; empty when the attribute is missing.
std::string Attribute(const tinyxml2::XMLElement* element, const char* name);
std::string AttributeSJIS(const tinyxml2::XMLElement* element, const char* name);
void SetAttributeSJIS(tinyxml2::XMLElement* element, const char* name, const char* text);
std::wstring AttributeUnicode(const tinyxml2::XMLElement* element, const char* name);
void SetAttributeUnicode(tinyxml2::XMLElement* element, const char* name, const std::wstring& text);
inline std::wstring AttributeNstring(const tinyxml2::XMLElement* element, const char* name) {
    return AttributeUnicode(element, name);
}
inline void SetAttributeNstring(tinyxml2::XMLElement* element, const char* name, const std::wstring& text) {
    SetAttributeUnicode(element, name, text);
}

// True when the text can be an element or attribute name (any non-ASCII byte counts as a name
// character, as tinyxml2 reads it). A name that fails this would make the whole file unreadable.
bool IsXmlName(std::string_view name);
// The bytes that may start a name and that may follow in it, by the same rule.
constexpr bool IsXmlNameStartByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}
constexpr bool IsXmlNameByte(unsigned char c) {
    return IsXmlNameStartByte(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}
// True for a character an XML file may hold.
constexpr bool IsXmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace kiln
