#pragma once
// Where the grid overlay draws its lines: the grid of the view settings in page pixels or
// centimetres (with millimetre lines once a centimetre spans more than 100 pixels on a 1 x 1 cm
// grid), or from zoom 6 up the one-pixel grid, each line stronger at its regular steps. Lines
// are computed for an image in which page point p lands at origin + p x scale, and only those
// whose position lies in the repaint rectangle and on the image are kept.
#include "core/base/nrect.h"
#include "core/image/pixel_types.h"

#include <cstdint>
#include <vector>

namespace kiln {

class CMangaSystem;

struct TGridPlacement {
    // Image pixels per page pixel, and where page point (0, 0) lands.
    double scale = 1.0;
    double originX = 0.0;
    double originY = 0.0;
    // The view's zoom, which turns the one-pixel grid on.
    double zoom = 1.0;
    int pageWidth = 1;
    int pageHeight = 1;
    int dpi = 600;
    NRECT rect;
    int imageWidth = 0;
    int imageHeight = 0;
    // The tile-cache form: each line is also cut to the rectangle along its length, and the
    // millimetre lines follow the scale rather than the zoom.
    bool cached = false;
};

struct TGridLine {
    bool vertical;
    // x of a vertical line, y of a horizontal one.
    int pos;
    // The run along the line, both ends included.
    int from;
    int to;
    TBpp32 colour;
    uint8_t opacity;
    // The one-pixel grid's lines get a white twin a pixel right of (below) them, so they show
    // on dark and light pixels alike.
    bool twin;
};

// Whether any grid shows at the zoom: the settings' grid or, close up, the one-pixel grid.
// brushSnapMode is the ruler state's brush snap mode (0 none): with the settings' "no grid while
// a ruler is active" an active ruler hides the grid.
bool GridShown(const CMangaSystem& settings, int brushSnapMode, double zoom);

std::vector<TGridLine> GridLines(const CMangaSystem& settings, int brushSnapMode,
                                 const TGridPlacement& place);

} // namespace kiln
