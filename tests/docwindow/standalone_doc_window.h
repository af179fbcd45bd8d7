#pragma once
// The program's document window for tests that keep one alone, without the main window's
// workspace: it owns the document it shows, made before the window and gone after it, as the
// workspace keeps them in the program.
#include "app/document/document.h"
#include "app/docwindow/mdi_child.h"

namespace kiln {

struct TDocumentHeld {
    TDocumentHeld(const TDocHost& host, const TDrawingState& drawing) : held(host, drawing) {}
    CDocument held;
};

class TStandaloneDocWindow : private TDocumentHeld, public TMDIChild {
public:
    TStandaloneDocWindow(const TDocHost& host, const TDrawingState& drawing)
        : TDocumentHeld(host, drawing), TMDIChild(held, host) {}
};

} // namespace kiln
