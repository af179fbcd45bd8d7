#pragma once
// Applying one undo or redo step to a page: the step is taken from the history (which records
// the redo state first), the page is put back into the state its record describes, the layers,
// selection and caches it touched are refreshed, the view is repainted, and the update bits of
// the step's kind tell the main window which panels to refresh.
#include "core/engine/manga_undo.h"
#include "core/engine/undo_redo_view.h"

#include <array>
#include <cstdint>

namespace kiln {

class CMangaEngine;

// Update bits of the main window's panels.
enum TMangaUpdate : int32_t {
    muLayerView = 0x1,
    muObjectView = 0x2,
    muBrushSize = 0x4,
    muNaviView = 0x10,
    muNaviResize = 0x20,
    muObjectResize = 0x80,
    muCanvasView = 0x100,
    muCanvasResize = 0x200,
    muLayerResize = 0x800,
    muSpoit = 0x1000,
    muEdited = 0x8000,
    muLayerActiveTop = 0x100000,
    muScrollBar = 0x200000,
};

// The bits a step of each record kind answers.
extern const std::array<int32_t, kUndoTypeCount> kUndoUpdateBits;

enum TUndoRedoMode { UndoStep = 0, RedoStep = 1 };

// Undoes (mode 0) or redoes (mode 1) one step of undo on page. *kind receives the step's record
// kind, -1 when no step was taken; the answer is the kind's update bits, 0 when no step was
// taken. The view may be null. A step that cannot be restored on this page (see CMangaUndo) is
// not taken, and leaves the page as it was.
int UndoRedoAct(int mode, CUndoRedoView* view, CMangaEngine* page, CMangaUndo* undo, int* kind);

} // namespace kiln
