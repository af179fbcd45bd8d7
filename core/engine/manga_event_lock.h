#pragma once
// One program-wide flag, not per page: an edit command that pumps window messages through its
// progress reports sets it for its whole run, so that no second command starts on top of it.
// The fill, selection, trim, grow, shrink and homogenise commands return at once while it is
// set, and the main window's watch timer skips its refresh. User-interface thread only.
namespace kiln {

void SetEventLocked(bool locked);
bool EventLocked();

} // namespace kiln
