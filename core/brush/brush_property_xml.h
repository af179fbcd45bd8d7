#pragma once
// One brush as the "Brush" element of the brush list and of single-brush files: its keys
// written in a fixed order, and read back in that order, where a number that does not parse
// ends the reading of the element with false, keeping what was read before it. Reading
// defends the brush against hostile files: file names are cut to their base name, "nan" and
// "inf" are not numbers, and opacity, minimum ratio and correction are brought into range.
#include "core/brush/brush_type.h"

#include <string>

#include <tinyxml2.h>

namespace kiln {

class CBrushInfo;

// The kind's name in files ("pen", "air", ... "roller"); "pen" outside 0..14.
const char* BrushTypeName(int type);

// Writes the brush keys onto the element; "group" only with withGroup.
void SetBrushProperty(tinyxml2::XMLElement& element, const CBrushInfo* brush, bool withGroup);
// Reads the element into the brush; version 0 converts the tip kinds' older parameter layout.
// A script brush loads its parameter declarations from its script, unless readScript is false
// (the caller then loads them itself, from a script it restores first).
bool GetBrushProperty(const tinyxml2::XMLElement* element, CBrushInfo& brush, bool withGroup, int version,
                      bool readScript = true);

// The file name part of a name taken from a file, after either separator; "" for an empty
// name, "." and "..", which name no file.
std::wstring BrushFileBaseName(const std::wstring& name);

} // namespace kiln
