#pragma once
// The test window's stroke: one arc drawn by a broad brush on a private page, shown through the
// page's view at a quarter size on the window while it is drawn, timed from the first event to
// the last.
#include <cstdint>
#include <string>

namespace kiln {

class CViewWindow;

// The window's sizes; tests draw with a small brush.
struct TDevTestStrokeSizes {
    int side = 3000;
    int client = 750;
    double zoom = 0.25;
    double brushSize = 500.0;
    int points = 200;
};

// Milliseconds of the drawing, as the tick difference read as signed (true across the tick's
// wrap). The window may be null: nothing is shown. Turns the program's multithreading on and
// leaves it on.
int32_t RunDevTestStroke(CViewWindow* window, const TDevTestStrokeSizes& sizes = {});

// "1234 ms".
std::string StrokeCaption(int32_t ms);

} // namespace kiln
