#pragma once
// The program's cursor table: the 60 cursors it draws itself, each under its screen cursor id
// and resource name with its hot spot, and the mapping from the input dispatcher's tool cursor
// (TToolCursor) to a screen cursor id. Positive ids are the table's; negative ones are system
// cursors; 0 is the window's default arrow.
#include <span>

namespace kiln {

struct TCanvasCursor {
    int id;
    // The picture's name among the program's resources.
    const char* name;
    int hotX;
    int hotY;
};

// Side of every cursor picture in pixels.
constexpr int kCanvasCursorSide = 32;

constexpr int kCursorDefault = 0;
constexpr int kCursorIBeam = -4;
constexpr int kCursorHourglass = -11;
constexpr int kCursorNo = -18;

// Ids 5 to 66 but 7 and 59, ascending.
std::span<const TCanvasCursor> CanvasCursors();
// The entry of id; null for an id the table lacks.
const TCanvasCursor* FindCanvasCursor(int id);
// The screen cursor id that shows a tool cursor; kCursorDefault for a value without one.
int WindowCursorOf(int toolCursor);

} // namespace kiln
