#pragma once
// The tool options table: every control the copy timer copies, the window saves or the window
// hooks, one row each, gathered from the rows of each family of pages, and the order in which
// the settings folder "ControlWindow" lists its keys.
#include "core/panelviews/tool_option_row.h"

#include <span>

namespace kiln {

// The rows of each family of pages.
std::span<const TOptionRow> BrushOptionRows();
std::span<const TOptionRow> FillOptionRows();
std::span<const TOptionRow> SelectOptionRows();
std::span<const TOptionRow> ToolsOptionRows();

// All rows, families in page order.
std::span<const TOptionRow> ToolOptionRows();
// The row of a control, null when there is none.
const TOptionRow* FindOptionRow(const char* name);
// The keys after "Left", "Top" and "Visible", in the order they are written.
std::span<const char* const> ControlWindowKeys();
// The gap closing size of a gap level list: 0 unticked, else 2, 4, 8, 12 or 15 by level.
int GapSize(bool ticked, int level);

} // namespace kiln
