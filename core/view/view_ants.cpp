/*
 * Plots a selection outline into a bitmap, one short run of pixels per stored segment.
 * DrawViewAnts overwrites the placement fields of the CAnts from the view, turns the page anchor
 * into a window origin, and PutRegionFast then places, clips and plots each segment. Both
 * functions write to the CAnts, so it carries the placement of the latest call. A pixel's colour
 * comes from its window coordinate and the phase, not from the segment's position in the list, so
 * dashes continue across neighbouring segments in whatever order they are stored.
 */
#include "core/view/view_ants.h"

#include "core/base/numeric.h"
#include "core/control/manga_system.h"
#include "core/view/angle_wrap.h"
#include "core/view/manga_view.h"

#include <cmath>
#include <numbers>

namespace kiln {

namespace {

constexpr TBpp32 kAntsA = Bpp32(0xFFFFFFFF);
constexpr TBpp32 kAntsB = Bpp32(0xFF000000);
constexpr uint32_t kDashBit = 4;

} // namespace

void PutRegionFast(CAnts* ants, CImage32* bitmap, uint32_t phase, TBpp32 colourA, TBpp32 colourB, int ox,
                   int oy) {
    const double angle = WrapAngleOnce(ants->rotation);
    ants->rotation = angle;
    if (ants->data.empty()) return;

    const double zoom = ants->zoom;
    const bool mirror = ants->mirror;
    // Zoom in 16.16 fixed point: at zoom 0.5 it is 32768, and a segment at x = 5 lands on 163840
    // >> 16 = 2.
    const int64_t zf = int64_t(65536.0 * zoom);
    // Rounded up so that neighbouring segments leave no gap: at zoom 2.5 starts fall at 0, 2, 5,
    // 7, and runs of 3 cover the wider steps.
    const int run = TruncToInt(std::ceil(zoom));
    const int degrees = TruncToInt(angle / std::numbers::pi * 180) % 360;
    // Past 45 degrees of turn an edge's dashes run along the other window axis.
    const bool swapAxes = (degrees >= 45 && degrees <= 135) || (degrees >= 225 && degrees <= 315);
    const double c = std::cos(angle), s = std::sin(angle);
    const NRECT& clip = ants->clip;

    const auto put = [&](int x, int y, bool dashOnY) {
        // A negative coordinate wraps as unsigned, which keeps the eight-pixel period intact: -1
        // acts like 7.
        const uint32_t along = uint32_t(dashOnY != swapAxes ? y : x);
        bitmap->PixelSet(x, y, (phase + along) & kDashBit ? colourB : colourA);
    };
    // A pixel t along the segment and k across it, turned and mirrored with the drawing.
    const auto turned = [&](int px, int py, double along, double across, bool vertical, bool dashOnY) {
        double a = vertical ? across * c - along * s : along * c - across * s;
        const double b = vertical ? across * s + along * c : along * s + across * c;
        // The start px is already mirrored, so only the offset from it is negated here.
        if (mirror) a = -a;
        put(px + TruncToInt(a), py + TruncToInt(b), dashOnY);
    };

    for (const TAntsData& segment : ants->data) {
        int fx = 0, fy = 0;
        if (angle == 0) {
            if (zoom <= 1) {
                fx = int((segment.x * zf) >> 16);
                fy = int((segment.y * zf) >> 16);
            } else {
                fx = TruncToInt(segment.x * zoom);
                fy = TruncToInt(segment.y * zoom);
            }
        } else {
            fx = TruncToInt(segment.x * zoom * c - segment.y * zoom * s);
            fy = TruncToInt(segment.x * zoom * s + segment.y * zoom * c);
        }
        const int px = ox + ants->offsetX + (mirror ? -fx : fx);
        const int py = oy + fy + ants->offsetY;
        if (!clip.Inside(px, py)) continue;
        const bool vertical = segment.vertical != 0;
        // The border edges on the mask's far sides are drawn on its last column or row.
        const int k = vertical ? (segment.x == ants->width ? -1 : 0) : (segment.y == ants->height ? -1 : 0);
        // Below full size a segment covers less than a pixel, so one dot is enough.
        if (zoom < 1) {
            if (vertical)
                put(px + k, py, true);
            else
                put(px, py + k, false);
            continue;
        }
        for (int j = 0; j < run; ++j) {
            if (angle != 0)
                turned(px, py, j, k, vertical, vertical);
            else if (vertical)
                put(px + k, py + j, true);
            else
                put(mirror ? px - j : px + j, py + k, false);
        }
    }
}

void DrawViewAnts(const CMangaView& view, CAnts* ants, CImage32* bitmap, uint32_t phase, double ax,
                  double ay) {
    double cx = 0, cy = 0;
    view.ImageToClient(ax, ay, &cx, &cy);
    const CMangaViewInfo& info = view.Info();
    // The pending move is already in the origin through (ax, ay); a leftover shift here would be
    // added on top of it.
    ants->offsetX = ants->offsetY = 0;
    ants->rotation = -info.Rot();
    ants->zoom = info.Zoom();
    ants->mirror = info.UseMirror();
    const int w = view.ClientWidth(), h = view.ClientHeight();
    const int band = view.System().rulerShow ? CMangaViewAux::kRulerBand : 0;
    ants->clip = NRECT(band, band, w - band, h - band);
    // Floor comes before the truncation because truncating alone rounds towards zero: -0.5 must
    // give -1, not 0.
    PutRegionFast(ants, bitmap, phase, kAntsA, kAntsB, TruncToInt(std::floor(cx)),
                  TruncToInt(std::floor(cy)));
}

} // namespace kiln
