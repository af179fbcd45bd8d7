#pragma once
// What the brush snap rulers draw over the canvas, as marks in the pixels of the image being
// composed: parallel lines at the ruler angle, a lattice fixed to the window, the construction
// and rays of a vanishing point, rays from a centre, dashed concentric rings, and a script
// brush's base point. Lines are red with a white twin a pixel along their minor axis so they
// show on any background. Working out a vanishing point stores it in the ruler state, or resets
// that ruler when its construction lines are parallel.
#include "core/base/nrect.h"
#include "core/image/pixel_types.h"

#include <cstdint>
#include <vector>

namespace kiln {

class CMangaAlign;

// A red line with its white twin.
struct TSnapLine {
    double x1, y1, x2, y2;
    uint8_t opacity;
};

// A filled square.
struct TSnapBox {
    int x, y, side;
    TBpp32 colour;
    uint8_t opacity;
};

struct TSnapMarks {
    std::vector<TSnapLine> lines;
    std::vector<TSnapBox> boxes;
};

struct TSnapPlacement {
    // Image pixels per page pixel, and where page point (0, 0) lands.
    double scale = 1.0;
    double originX = 0.0;
    double originY = 0.0;
    double zoom = 1.0;
    int pageWidth = 1;
    int pageHeight = 1;
    // The page point under the window centre.
    double centreX = 0.0;
    double centreY = 0.0;
    int clientWidth = 1;
    int clientHeight = 1;
    // Where the image sits in the repaint's intermediate image, which the lattice is fixed to.
    int tempShiftX = 0;
    int tempShiftY = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    // A script brush with a base point is in use.
    bool brushPoint = false;
};

// The rings of the concentric ruler on a page of w x h: their spacing in page pixels and count.
struct TConcentricRings {
    int step;
    int count;
};
TConcentricRings ConcentricRings(int pageWidth, int pageHeight);

// The marks of the ruler state's brush ruler (the curve and 3D rulers have none here).
TSnapMarks BrushSnapMarks(CMangaAlign& align, const TSnapPlacement& place);
// The arms of the crosses that mark a ruler's point or the base point, in image pixels.
constexpr int kSnapCrossArm = 30;
// A cross of two lines with arms of arm pixels through (x, y).
void AppendCross(TSnapMarks& marks, double x, double y, double arm, uint8_t opacity);
// A script brush's base point: a cross with arms of arm pixels and a red square on white.
void AppendBasePoint(TSnapMarks& marks, double x, double y, int arm);

} // namespace kiln
