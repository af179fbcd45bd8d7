#pragma once
// The comic page template as lines in window pixels of an unturned view: the bleed, finished
// and inner frames and the centre crosses in the template colour, and the Japanese-style double
// crop marks in black, for a single page or a two-page spread around the spine. The view's
// overlay part turns them with the view and draws them.
#include "core/engine/manga_core.h"
#include "core/image/pixel_types.h"

#include <vector>

namespace kiln {

struct TTemplateLine {
    double x1, y1, x2, y2;
    TBpp32 colour;
    int opacity;
    // Drawn twice, the second time a pixel below (a flat line) or to the right (a steep one).
    bool thick;
};

// How the page lies in the window: its centre's window position, the zoom, the page's
// resolution and its size in pixels.
struct TTemplateView {
    double cx = 0.0;
    double cy = 0.0;
    double zoom = 1.0;
    int dpi = 600;
    int pageWidth = 1;
    int pageHeight = 1;
};

constexpr uint32_t kComicTemplateColour = 0xFF4DE2E2;
constexpr int kComicTemplateAlpha = 196;

// A w_cm x h_cm frame around (x, y).
void AppendCenterBox(std::vector<TTemplateLine>& out, const TTemplateView& view, double x, double y,
                     double wCm, double hCm);
// A cross half a centimetre on screen each way from (x, y).
void AppendCentreCross(std::vector<TTemplateLine>& out, const TTemplateView& view, double x, double y);
// The crop marks of the guide.
void AppendCropMarks(std::vector<TTemplateLine>& out, const TTemplateView& view,
                     const CMangaComicGuide& guide);
// Frames and crosses, then the crop marks.
std::vector<TTemplateLine> ComicTemplateLines(const TTemplateView& view, const CMangaComicGuide& guide);

} // namespace kiln
