#pragma once
// The redo record of a step, captured when the step is undone: values copied from the step's
// undo record, and the state the undo is about to overwrite read from the page now.
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo_data.h"

#include <cstdint>

namespace kiln {

// Fills redo (cleared, kind and label set) for the undo record; the page must fit the step.
// False when memory runs out.
bool CaptureRedo(const TUndoData& undo, TUndoData* redo, CMangaEngine& page, int64_t packMode);

} // namespace kiln
