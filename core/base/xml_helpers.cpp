/*
 * Finds and counts an element's direct children by name, and carries attribute text between the
 * document's UTF-8 and Shift-JIS or wide strings. Searches follow the siblings in document order
 * and do not descend into them. The element passed in is used unchecked, so it must not be null;
 * elements returned still belong to their document.
 */
#include "core/base/xml_helpers.h"

#include "core/base/text_convert.h"

namespace kiln {

int TiChildNum(const tinyxml2::XMLElement* element, const char* name) {
    int count = 0;
    for (auto* child = element->FirstChildElement(name); child; child = child->NextSiblingElement(name)) {
        ++count;
    }
    return count;
}

// The index counts from 0 among the children of that name only; with two such children, index 2
// steps past the last one and gives null.
tinyxml2::XMLElement* TiChildElement(tinyxml2::XMLElement* element, const char* name, int index) {
    if (index < 0) return nullptr;
    tinyxml2::XMLElement* child = element->FirstChildElement(name);
    for (int i = 0; child && i < index; ++i) child = child->NextSiblingElement(name);
    return child;
}

tinyxml2::XMLElement* TiChildElement(tinyxml2::XMLElement* element, const char* name,
                                     const char* attributeName, const char* attributeValue) {
    // Values are compared by content, and a child without the attribute is passed over, even when
    // the value sought is empty.
    for (auto* child = element->FirstChildElement(name); child; child = child->NextSiblingElement(name)) {
        const char* value = child->Attribute(attributeName);
        if (value && std::string_view(value) == attributeValue) return child;
    }
    return nullptr;
}

tinyxml2::XMLElement* TiLastChild(tinyxml2::XMLElement* element, const char* name) {
    tinyxml2::XMLElement* last = nullptr;
    for (auto* child = element->FirstChildElement(name); child; child = child->NextSiblingElement(name)) {
        last = child;
    }
    return last;
}

// A missing attribute reads as empty text, so callers cannot tell it from one that is present but
// empty.
std::string Attribute(const tinyxml2::XMLElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value ? value : "";
}

std::string AttributeSJIS(const tinyxml2::XMLElement* element, const char* name) {
    return utf8_to_sjis(Attribute(element, name));
}

// Null text stores an empty value; it does not remove the attribute.
void SetAttributeSJIS(tinyxml2::XMLElement* element, const char* name, const char* text) {
    element->SetAttribute(name, sjis_to_utf8(text ? text : "").c_str());
}

std::wstring AttributeUnicode(const tinyxml2::XMLElement* element, const char* name) {
    return utf8_to_unicode(Attribute(element, name));
}

void SetAttributeUnicode(tinyxml2::XMLElement* element, const char* name, const std::wstring& text) {
    element->SetAttribute(name, unicode_to_utf8(text).c_str());
}

bool IsXmlName(std::string_view name) {
    if (name.empty() || !IsXmlNameStartByte(static_cast<unsigned char>(name[0]))) return false;
    for (unsigned char c : name) {
        if (!IsXmlNameByte(c)) return false;
    }
    return true;
}

} // namespace kiln
