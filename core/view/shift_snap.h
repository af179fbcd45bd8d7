#pragma once
// The axis constraints applied when a shape, line or ruler is finished: a point is put on the
// horizontal or vertical line through an anchor, whichever is nearer. ShiftSnap works while
// Shift is held and follows the screen on a turned view; NoShiftSnap works while it is not and
// follows the page. Ties go to the vertical line.
namespace kiln {

class CMangaView;

void ShiftSnap(const CMangaView* view, int ax, int ay, int& x, int& y);
void NoShiftSnap(int ax, int ay, int& x, int& y);

} // namespace kiln
