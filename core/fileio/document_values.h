#pragma once
// How the document tree spells its values, and the checked reads of them. Integers are decimal,
// reals the "%g" text with six significant digits, booleans "true"/"false", colours the eight
// upper-case hex digits of the word 0xAARRGGBB, texts UTF-8; every number is written and read in
// the C locale whatever the process runs under.
//
// The number readers never throw. An absent or empty attribute keeps the caller's value (its
// default); a text that is not a whole number of the kind ("abc", "12pt", "1.5" for an integer,
// "nan", "inf", a value out of range) is malformed: the value is kept and the read answers
// false, so the element's reader can apply the fallback its key has or give up.
#include "core/image/pixel_types.h"

#include <cstdint>
#include <string>
#include <string_view>

#include <tinyxml2.h>

namespace kiln {

// The attribute's text as it stands; empty when the attribute is absent.
std::string_view AttributeWord(const tinyxml2::XMLElement* element, const char* name);

void SetIntValue(tinyxml2::XMLElement* element, const char* name, int64_t value);
void SetRealValue(tinyxml2::XMLElement* element, const char* name, double value);
void SetBoolValue(tinyxml2::XMLElement* element, const char* name, bool value);
void SetColorValue(tinyxml2::XMLElement* element, const char* name, TBpp32 color);
void SetTextValue(tinyxml2::XMLElement* element, const char* name, const std::wstring& text);

// True when the attribute is absent or empty.
bool EmptyValue(const tinyxml2::XMLElement* element, const char* name);
// False, value kept, for a malformed number; true when read or empty (value kept).
bool ReadIntValue(const tinyxml2::XMLElement* element, const char* name, int32_t& value);
bool ReadInt64Value(const tinyxml2::XMLElement* element, const char* name, int64_t& value);
bool ReadRealValue(const tinyxml2::XMLElement* element, const char* name, double& value);
// A real truncated toward zero, saturating at the int range.
bool ReadRealAsIntValue(const tinyxml2::XMLElement* element, const char* name, int32_t& value);
// "true" true, "false" false, anything else the fallback.
bool ReadBoolValue(const tinyxml2::XMLElement* element, const char* name, bool fallback);
// Hex digits of either case; empty gives 0 (transparent black).
TBpp32 ReadColorValue(const tinyxml2::XMLElement* element, const char* name);
std::wstring ReadTextValue(const tinyxml2::XMLElement* element, const char* name);

} // namespace kiln
