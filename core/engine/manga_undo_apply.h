#pragma once
// Applying one undo or redo step to a page: the step is taken from the history (which records
// the redo state first), the page is put back into the state its record describes, the layers,
// selection and caches it touched are refreshed, the view is repainted, and the update bits of
// the step's kind tell the main window which panels to refresh.
#include "core/engine/manga_undo_data.h"
#include "core/engine/manga_update.h"
#include "core/engine/undo_redo_view.h"

#include <array>
#include <cstdint>

namespace kiln {

class CMangaEngine;
class CMangaUndo;

// The bits a step of each record kind answers.
extern const std::array<int32_t, kUndoTypeCount> kUndoUpdateBits;

enum TUndoRedoMode { UndoStep = 0, RedoStep = 1 };

// Undoes (mode 0) or redoes (mode 1) one step of undo on page. *kind receives the step's record
// kind, -1 when no step was taken; the answer is the kind's update bits, 0 when no step was
// taken. The view may be null. A step that cannot be restored on this page (see CMangaUndo) is
// not taken, and leaves the page as it was.
int UndoRedoAct(int mode, CUndoRedoView* view, CMangaEngine* page, CMangaUndo* undo, int* kind);

} // namespace kiln
