/*
 * Writes and reads single attribute values of the document tree. The setters turn a value into
 * text and store it. The number readers fetch the text through AttributeWord, return true at once
 * when it is empty, and otherwise parse into a local that reaches the caller's variable only on
 * success. A caller therefore puts the default in the variable before the read.
 */
#include "core/fileio/document_values.h"

#include "core/base/number_text.h"
#include "core/base/xml_helpers.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

namespace kiln {
namespace {

// The bounds are tested first because casting a double outside the int range is undefined: 3e9
// gives 2147483647, -2.7 gives -2. NaN would pass both tests, but ReadRealValue has already
// refused it.
int32_t TruncateToInt(double value) {
    if (value >= double(INT32_MAX)) return INT32_MAX;
    if (value <= double(INT32_MIN)) return INT32_MIN;
    return int32_t(value);
}

} // namespace

// The view points into the element's own text, so it must not outlive the attribute or a change to
// it.
std::string_view AttributeWord(const tinyxml2::XMLElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value ? std::string_view(value) : std::string_view();
}

void SetIntValue(tinyxml2::XMLElement* element, const char* name, int64_t value) {
    char buffer[24];
    // to_chars writes no terminator, so the string is cut at end. The longest value,
    // -9223372036854775808, has 20 characters and fits.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    element->SetAttribute(name, std::string(buffer, end).c_str());
}

void SetRealValue(tinyxml2::XMLElement* element, const char* name, double value) {
    element->SetAttribute(name, DoubleToString(value).c_str());
}

void SetBoolValue(tinyxml2::XMLElement* element, const char* name, bool value) {
    element->SetAttribute(name, BoolToString(value).c_str());
}

void SetColorValue(tinyxml2::XMLElement* element, const char* name, TBpp32 color) {
    element->SetAttribute(name, NumToHexStr(color.Word(), 8).c_str());
}

void SetTextValue(tinyxml2::XMLElement* element, const char* name, const std::wstring& text) {
    SetAttributeUnicode(element, name, text);
}

bool EmptyValue(const tinyxml2::XMLElement* element, const char* name) {
    return AttributeWord(element, name).empty();
}

bool ReadIntValue(const tinyxml2::XMLElement* element, const char* name, int32_t& value) {
    const std::string_view text = AttributeWord(element, name);
    int parsed = 0;
    if (text.empty()) return true;
    if (!ParseInt(text, parsed)) return false;
    value = parsed;
    return true;
}

bool ReadInt64Value(const tinyxml2::XMLElement* element, const char* name, int64_t& value) {
    std::string_view text = AttributeWord(element, name);
    if (text.empty()) return true;
    // from_chars takes no leading plus, so one is dropped: "+5" reads as 5. "+-5" and a lone "+"
    // keep theirs and are refused.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    int64_t parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The end check refuses trailing text: "12pt" stops after 12.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

bool ReadRealValue(const tinyxml2::XMLElement* element, const char* name, double& value) {
    const std::string_view text = AttributeWord(element, name);
    double parsed = 0.0;
    if (text.empty()) return true;
    // from_chars takes "nan" and "inf", which no writer of ours produces and no coordinate,
    // size or angle can use.
    if (!ParseDouble(text, parsed) || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

bool ReadRealAsIntValue(const tinyxml2::XMLElement* element, const char* name, int32_t& value) {
    // Starting from value lets an absent attribute come back unchanged, since a double holds every
    // int32_t exactly.
    double real = value;
    if (!ReadRealValue(element, name, real)) return false;
    value = TruncateToInt(real);
    return true;
}

bool ReadBoolValue(const tinyxml2::XMLElement* element, const char* name, bool fallback) {
    return ToBool(AttributeWord(element, name), fallback);
}

TBpp32 ReadColorValue(const tinyxml2::XMLElement* element, const char* name) {
    return Bpp32(HexStrToNum(AttributeWord(element, name)));
}

std::wstring ReadTextValue(const tinyxml2::XMLElement* element, const char* name) {
    return AttributeUnicode(element, name);
}

} // namespace kiln
