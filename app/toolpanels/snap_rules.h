#pragma once
// The snap window's plain rules over the program-wide ruler state: which strip a tool wants,
// what a press on a strip chooses, whether the placing button may be used (turning placing on
// for a curve or vanishing-point ruler that has nothing to snap to yet), and the caption.
#include <string>

namespace kiln {

class CMangaAlign;
class CMangaTool;

constexpr int kSnapStripBrush = 0;
constexpr int kSnapStripShape = 1;
constexpr int kSnapCell = 18;

// kSnapStripShape for tools that snap shapes, kSnapStripBrush for tools that snap strokes, -1
// for tools that snap neither (the strip shown stays).
int SnapStripFor(const CMangaTool& tool);
// The mode a press at x of the strip selects (cell + 1); -1 beyond the last cell.
int SnapStripMode(int strip, int x);
// The mode has something to place on the canvas.
bool SnapSettable(int brushMode);
// Synchronises the placing flag with the brush mode; answers whether the placing button is
// enabled.
bool SnapUpdateControl(CMangaAlign& align, bool documentActive);
// "Snap: " and the name of the strip's current mode.
std::wstring SnapCaption(const CMangaAlign& align, int strip);

} // namespace kiln
