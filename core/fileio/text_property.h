#pragma once
// The keys a text object (of a text layer or a text vector object) is stored under on its XML
// element: the face, unit, sizes and spacings, style switches, alignment, edge and rotation as
// attributes, and one "Line" child per text line. The text colour and anti-alias are not among
// them: each owner stores those under keys of its own.
#include "core/engine/text_balloon.h"

#include <tinyxml2.h>

namespace kiln {

class CFontList;

// Writes "type" "text" first, so that an owner setting "type" again keeps it in that place,
// then the keys in the order the files keep them; the lines are appended after the element's
// children.
void SetTextProperty(tinyxml2::XMLElement& element, const CTextBalloon& text);

// Reads the keys into text (a fresh object, as the lines are appended). The face keeps its name
// when it is not installed, with character set 0. Unknown unit and alignment words leave those
// settings. The numbers are read as one group in the order size, character spacing, line
// spacing, edge width, rotation: the first that is not a number ends the group, and the rest
// keep what text holds. Reading never fails as a whole.
void GetTextProperty(const tinyxml2::XMLElement* element, CTextBalloon& text, const CFontList* fonts);

} // namespace kiln
