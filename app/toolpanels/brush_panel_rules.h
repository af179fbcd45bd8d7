#pragma once
// The brush panel's plain rules: which list the current tool wants, and whether the brush list
// is drawn faded because the tool does not draw with the list's brushes.
namespace kiln {

class CMangaTool;

constexpr int kBrushModeBrushes = 0;
constexpr int kBrushModePatterns = 1;

// The patterns for the stamp and the selection tools, the brushes for the other brush tools and
// the selection pen; -1 (keep the mode shown) for every other tool.
int BrushPanelMode(const CMangaTool& tool, bool selectPen);
// The dot pen, the eraser and the stamp draw with brushes of their own.
bool BrushListFaded(const CMangaTool& tool);
// The active index read from "brush.xml" clamped to the list; -1 for an empty list.
int ClampActiveBrush(int active, int count);

} // namespace kiln
