#pragma once
// The three parameter texts that fill the markers "%0", "%1" and "%2" of catalogue and message
// table texts. A caller stores the parameters, then asks for the text; a parameter keeps its
// value until the next store to it.
#include <string>

namespace kiln {

// Parameter n (0..2) becomes the text; any other n changes nothing.
void SParam(int n, std::wstring text);

// Replaces the first "%0", then the first "%1", then the first "%2" of the text by the
// parameters. Only markers of the text itself count: a marker that a parameter brought in stays
// as it is, so a layer named "A%1" keeps its name in "Copy of A%1".
void SReplace(std::wstring& text);

} // namespace kiln
