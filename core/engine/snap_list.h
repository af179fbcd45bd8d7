#pragma once
// A page's saved snap rulers, most recently saved or chosen first, as the Snap menu lists them.
#include "core/engine/snap_data.h"

#include <string>
#include <vector>

namespace kiln {

constexpr int kMaxSavedSnaps = 10;

// Puts the ruler first; past ten rulers the oldest goes.
void AddSavedSnap(std::vector<CSnapData>& snaps, CSnapData snap);
// Moves the ruler at the index to the front, the others keeping their order; false (the list as
// it was) for an index outside the list.
bool BringSavedSnapFirst(std::vector<CSnapData>& snaps, int index);
// The Snap menu's caption of the ruler at the index: "&1 Parallel : name" ("&0" for the tenth);
// empty outside the list, where the entry hides.
std::wstring SavedSnapCaption(const std::vector<CSnapData>& snaps, int index);

} // namespace kiln
