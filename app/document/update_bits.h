#pragma once
// The refresh that update bits ask for, in the one fixed order the program keeps: the brush list
// and brush size first, then the active document window, then the panels from colour to tools,
// and the tool switch last. Rows of the document run only when there is one; rows of a panel
// that is not built are skipped.
#include "app/document/panels.h"

namespace kiln {

class CDocument;

// document may be null: there is no active document window.
void ApplyUpdateBits(int bits, const TPanels& panels, CDocument* document);

} // namespace kiln
