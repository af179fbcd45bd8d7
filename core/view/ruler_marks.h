#pragma once
// Where the edge rulers put their ticks and labels: millimetres of the page along one window
// edge, from the page origin outward both ways, thinned where they would crowd (ticks closer
// than 5 pixels keep only the label steps, centimetres alone below 50 pixels per centimetre,
// labels more than 20 pixels apart and none below 12 pixels per centimetre). The labels step
// by a centimetre on pages under a metre, by 10 cm under 10 m, else by a metre.
#include <vector>

namespace kiln {

struct TRulerTick {
    // Window pixel along the band.
    int pos;
    // Where the tick starts across the band (it runs to the band's inner edge): 4 for whole
    // centimetres, 9 for half centimetres, 14 for other millimetres.
    int start;
    // At the label step times ten the tick is two pixels wide.
    bool doubled;
};

struct TRulerLabel {
    int pos;
    // Whole centimetres from the page origin, without sign.
    int centimetres;
    // The origin's label is bold.
    bool bold;
};

struct TRulerMarks {
    std::vector<TRulerTick> ticks;
    std::vector<TRulerLabel> labels;
};

// Millimetres a ruler covers for a page side of the pixels, half as many again when the view is
// turned or mirrored (the page's extent along the window edge is then not its side).
int RulerLengthMm(int pagePixels, int dpi, bool turnedOrMirrored);

// The marks of a band of bandLength pixels: page millimetre 0 lies at origin (window pixels) and
// millimetres run in direction (+1, or -1 on a mirrored view) at pixelsPerCm / 10 apart, lengthMm
// of them each way. Labels are kept while they lie within 20 pixels of the band.
TRulerMarks RulerMarks(double origin, double pixelsPerCm, int lengthMm, int direction, int bandLength);

} // namespace kiln
