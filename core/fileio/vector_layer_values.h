#pragma once
// How the vector-layer XML spells its values, and the checked reads of them. Shared by the
// vector-layer writer and reader and by the 3D scene elements of 3D objects.
//
// Written: a "number" is a whole value as a decimal integer, else at most three decimals
// (2.0004 -> "2.000", 1/3 -> "0.333"); a "real" the "%g" text with six significant digits; a
// colour six upper-case hex digits RRGGBB without alpha; every text in the C locale.
//
// Read: numbers are whole-text conversions; an empty or missing attribute gives 0 ("set
// always") or keeps the value ("kept"), as each reader chooses. A malformed text ("abc", " 1",
// "600.0" for an integer, "nan", "inf", a value out of range) answers false with the value
// untouched, so the reader can fail the whole read instead of guessing.
#include "core/engine/manga_vector_prop.h"
#include "core/geometry/vector2.h"
#include "core/image/pixel_types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <tinyxml2.h>

namespace kiln {

struct CStrokePoint;

std::string VectorNumberText(double value);
void SetVectorNumber(tinyxml2::XMLElement* element, const char* name, double value);
void SetVectorReal(tinyxml2::XMLElement* element, const char* name, double value);
void SetVectorBool(tinyxml2::XMLElement* element, const char* name, bool value);
void SetVectorInt(tinyxml2::XMLElement* element, const char* name, int value);
// Six digits of the colour word's red, green and blue.
void SetVectorColor(tinyxml2::XMLElement* element, const char* name, TBpp32 color);
// "p" texts: numbers joined by ",", two per vertex or three (x, y, pressure) per stroke point.
std::string VertexListText(const std::vector<CVector2<double>>& points);
std::string StrokePointsText(const std::vector<CStrokePoint>& points);

// The attribute's text; empty when missing.
std::string_view VectorAttribute(const tinyxml2::XMLElement* element, const char* name);
// Set always: empty gives 0. False, value untouched, for a malformed text.
bool ReadVectorReal(const tinyxml2::XMLElement* element, const char* name, double& value);
bool ReadVectorInt(const tinyxml2::XMLElement* element, const char* name, int32_t& value);
// A real taken toward zero to whole pixels, saturating at the int range.
bool ReadVectorWhole(const tinyxml2::XMLElement* element, const char* name, int32_t& value);
// Kept: empty leaves the value.
bool ReadVectorRealKept(const tinyxml2::XMLElement* element, const char* name, double& value);
bool ReadVectorIntKept(const tinyxml2::XMLElement* element, const char* name, int32_t& value);
// "true" is true, anything else (missing, "True", "1") false.
bool ReadVectorFlag(const tinyxml2::XMLElement* element, const char* name);
// Kept: only a non-empty text changes the flag.
void ReadVectorFlagKept(const tinyxml2::XMLElement* element, const char* name, bool& value);
// Hex digits of either case with the alpha byte forced to 0xFF; missing gives opaque black.
TBpp32 ReadVectorColor(const tinyxml2::XMLElement* element, const char* name);

// The numbers of a "p" text: fields between commas, empty ones dropped ("1,,2" is 1 and 2).
// False for a field that is not a whole number ("1, 2": " 2" is not), numbers untouched.
bool SplitPointNumbers(std::string_view text, std::vector<double>& numbers);
// Groups the numbers from the front, `per` to a point; a group cut short repeats the list's last
// number (7 numbers give three stroke points, the last (7, 7, 7)).
std::vector<CVector2<double>> VertexList(const std::vector<double>& numbers);
std::vector<CStrokePoint> StrokePoints(const std::vector<double>& numbers);

// Reads the seven comic-guide attributes into t; a missing length is 0.0, "open" true only for
// "true". False, t unchanged, when a length is malformed.
bool GetComicTemplateInfo(const tinyxml2::XMLElement* element, TComicTemplate& t);

} // namespace kiln
