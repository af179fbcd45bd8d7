#pragma once
// Whether an undo step can be restored on a page: every layer, selection, object and material
// its record names exists (or, for an insertion, its position is open), and the snapshots the
// restore reads are there. The history only ever applies a step to the page as it left it, so
// a step that does not fit means the page was changed without a push.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo_data.h"

namespace kiln {

enum TUndoDirection {
    UndoDirection, // restoring from the undo record
    RedoDirection, // restoring from the redo record
};

bool UndoStepFits(const TUndoData& data, const CMangaEngine& page, TUndoDirection direction);

} // namespace kiln
