#pragma once
// What a release of the text tool's button asks of the document window: a click on a text
// object or a text layer opens it for editing (a drag has moved it instead); a click or a drag
// over free space of a vector layer opens the text dialog for a new text at the release point.
// Elsewhere nothing: the cursor and the status line already say why.
#include "core/control/manga_event.h"

namespace kiln {

struct TTextToolRelease {
    enum TKind { None, AddText, EditObject, EditLayer };
    TKind kind = None;
    int x = 0, y = 0; // AddText: the page point
    int layer = -1;   // EditObject, EditLayer (made the active layer)
    int object = -1;  // EditObject
};

// moved: the pointer travelled between press and release.
TTextToolRelease TextToolRelease(CMangaEvent& event, bool moved);

} // namespace kiln
