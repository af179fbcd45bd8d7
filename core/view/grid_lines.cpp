/*
 * Turns the grid settings and a placement into a list of lines for other code to draw. GridLines
 * picks one grid, the one-pixel grid taking precedence over the settings' grid, and describes it
 * to CGridBuilder as families of evenly spaced lines. The builder estimates which line numbers can
 * reach the repaint rectangle, then tests each line's real pixel position before adding it.
 * Settings that give no usable spacing produce an empty list.
 */
#include "core/view/grid_lines.h"

#include "core/base/numeric.h"
#include "core/base/units.h"
#include "core/control/manga_system.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

constexpr double kPixelGridZoom = 6.0;
// Millimetre lines appear once a centimetre spans more than this on screen.
constexpr double kMillimetreSpan = 100.0;
constexpr TBpp32 kPixelGridColour = Bpp32(0xFF000000);
constexpr TBpp32 kGridColour = Bpp32(0xFF0000FF);

// Holds references to the placement and the output list, so both must outlive it.
class CGridBuilder {
public:
    CGridBuilder(const TGridPlacement& place, std::vector<TGridLine>& out) : m_place(place), m_out(out) {
        const double s = place.scale;
        // The spans are named after the axis of a line's position, not of its run: vertical lines
        // use m_spanX, which goes down the page's height, and horizontal lines use m_spanY, which
        // goes across its width.
        m_spanX = {TruncToInt(place.originY), TruncToInt(TruncToInt(place.pageHeight * s) + place.originY)};
        m_spanY = {TruncToInt(place.originX), TruncToInt(TruncToInt(place.pageWidth * s) + place.originX)};
    }

    // Lines k = 1 .. count of a family, line k offset(k) image pixels from the origin, about
    // step apart. Only the k that can land on the rectangle are visited, so a fine grid on a
    // large page costs what the window shows.
    template <class Offset, class Opacity>
    void AddFamily(bool vertical, int count, double step, Offset offset, TBpp32 colour, Opacity opacity,
                   bool twin) {
        const TGridPlacement& p = m_place;
        const double origin = vertical ? p.originX : p.originY;
        const double lo = std::max(vertical ? p.rect.x : p.rect.y, 0);
        const double hi = std::min<double>(vertical ? p.rect.Right() : p.rect.Bottom(),
                                           vertical ? p.imageWidth : p.imageHeight);
        // Written as a negation so that a NaN step is refused along with zero and negative ones,
        // before the divisions below.
        if (!(step > 0) || hi <= lo) return;
        const double first = std::max(1.0, std::floor((lo - origin) / step) - 1);
        const double last = std::min<double>(count, std::ceil((hi - origin) / step) + 1);
        // k stays a double because the estimate may exceed an int; the limit to count makes the
        // cast fit.
        for (double k = first; k <= last; ++k) Add(vertical, offset(int(k)), colour, opacity(int(k)), twin);
    }

private:
    void Add(bool vertical, double offset, TBpp32 colour, uint8_t opacity, bool twin) {
        const TGridPlacement& p = m_place;
        const int pos = TruncToInt(std::floor(offset + (vertical ? p.originX : p.originY)));
        const int lo = vertical ? p.rect.x : p.rect.y;
        const int64_t hi = vertical ? p.rect.Right() : p.rect.Bottom();
        // The far bounds are exclusive, so a line exactly on the rectangle's right or bottom edge
        // is left to the neighbouring rectangle.
        if (pos < lo || pos >= hi || pos < 0 || pos >= (vertical ? p.imageWidth : p.imageHeight)) return;
        const Span& run = vertical ? m_spanX : m_spanY;
        TGridLine line{vertical, pos, run.from, run.to, colour, opacity, twin};
        if (p.cached) {
            const int clipLo = vertical ? p.rect.y : p.rect.x;
            // Less one because a line's run includes its last pixel: a rectangle ending at 256
            // cuts the run at 255.
            const int64_t clipHi = (vertical ? p.rect.Bottom() : p.rect.Right()) - 1;
            line.from = std::max(line.from, clipLo);
            line.to = int(std::min<int64_t>(line.to, clipHi));
            if (line.from > line.to) return;
        }
        m_out.push_back(line);
    }

    struct Span {
        int from, to;
    };
    const TGridPlacement& m_place;
    std::vector<TGridLine>& m_out;
    // The page's extent across each family, so every line ends at the page's edges.
    Span m_spanX;
    Span m_spanY;
};

// A settings value below 1 leaves every line plain.
uint8_t PixelGridOpacity(int k, int emphasis) {
    if (emphasis < 1) return 32;
    if (k % (int64_t(emphasis) * emphasis) == 0) return 112;
    return k % emphasis == 0 ? 64 : 32;
}

} // namespace

bool GridShown(const CMangaSystem& settings, int brushSnapMode, double zoom) {
    // An active ruler hides the one-pixel grid too, not just the settings' grid.
    if (settings.skipGrid && brushSnapMode != 0) return false;
    return (zoom >= kPixelGridZoom && settings.gridZoomEnabled) || settings.grid.shown;
}

std::vector<TGridLine> GridLines(const CMangaSystem& settings, int brushSnapMode,
                                 const TGridPlacement& place) {
    std::vector<TGridLine> out;
    if (!GridShown(settings, brushSnapMode, place.zoom)) return out;
    const CMangaGrid& grid = settings.grid;
    const bool pixelGrid = place.zoom >= kPixelGridZoom && settings.gridZoomEnabled;
    CGridBuilder builder(place, out);
    const double s = place.scale;
    const int W = place.pageWidth, H = place.pageHeight;

    if (pixelGrid || grid.unit == CMangaGrid::UnitPixel) {
        // The one-pixel grid ignores the configured spacing, so a zero spacing in the settings
        // stops only the ordinary pixel grid.
        const int gx = pixelGrid ? 1 : grid.pixelX, gy = pixelGrid ? 1 : grid.pixelY;
        if (gx < 1 || gy < 1) return out;
        const auto opacity = [&](int k) -> uint8_t {
            return pixelGrid ? PixelGridOpacity(k, settings.gridZoom) : k % 10 == 0 ? 64 : 32;
        };
        const TBpp32 colour = pixelGrid ? kPixelGridColour : kGridColour;
        // Each offset is computed from k instead of being summed step by step, so rounding errors
        // do not build up across the page. The integer division drops a partial last cell: 1000
        // pixels at spacing 300 give lines at 300, 600 and 900.
        builder.AddFamily(
            true, W / gx, gx * s, [&](int k) { return gx * s * k; }, colour, opacity, pixelGrid);
        builder.AddFamily(
            false, H / gy, gy * s, [&](int k) { return gy * s * k; }, colour, opacity, pixelGrid);
        return out;
    }

    const double cx = grid.cmX, cy = grid.cmY;
    if (!(cx > 0) || !(cy > 0)) return out;
    const double px = Cm2Pixel(cx, place.dpi), py = Cm2Pixel(cy, place.dpi);
    const int nx = TruncToInt(Pixel2Cm(W, place.dpi) / cx), ny = TruncToInt(Pixel2Cm(H, place.dpi) / cy);
    // At 600 dpi a centimetre is about 236 page pixels, so zoom 0.5 gives a span of about 118 and
    // shows millimetre lines, while zoom 0.4 gives about 94 and does not.
    const double span = (place.cached ? s : place.zoom) * px;
    if (span > kMillimetreSpan && cx == 1.0 && cy == 1.0) {
        // Half centimetres are stronger. Multiples of ten stay at 32 because the centimetre family
        // below adds its own line at the same place.
        const auto opacity = [](int k) -> uint8_t { return k % 5 == 0 && k % 10 != 0 ? 48 : 32; };
        builder.AddFamily(
            true, nx * 10 + 10, s * px / 10, [&](int k) { return s * px * k / 10; }, kGridColour, opacity,
            false);
        builder.AddFamily(
            false, ny * 10 + 10, s * py / 10, [&](int k) { return s * py * k / 10; }, kGridColour, opacity,
            false);
    }
    const auto centimetre = [](int) -> uint8_t { return 64; };
    // Added after the millimetre lines, so a centimetre line follows the fainter one at its
    // position in the list.
    builder.AddFamily(
        true, nx, s * px, [&](int k) { return s * px * k; }, kGridColour, centimetre, false);
    builder.AddFamily(
        false, ny, s * py, [&](int k) { return s * py * k; }, kGridColour, centimetre, false);
    return out;
}

} // namespace kiln
