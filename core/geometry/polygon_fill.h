#pragma once
// Scanline polygon fills in real coordinates, with the even-odd rule (FillPolygon) or the
// non-zero winding rule (FillPolygonNZ), optionally with fractional span ends and vertical
// oversampling. Written once for every target with the span members DrawXLine and DrawXLineAA
// (plain and tiled images, the window bitmap) and a single-pixel CompositePixel.
//
// Each sample line lies CPolySides::kNudge below its nominal height, so it never meets a vertex
// exactly: a square from (10, 10) to (20, 20) covers rows 10..19, and its span end rounds to 20
// and loses that pixel, so columns 10..19. A sample line with 256 or more crossings ends the
// fill with false; the rows above it stay drawn.
#include "core/base/numeric.h"
#include "core/geometry/poly_sides.h"
#include "core/geometry/vector2.h"
#include "core/image/image8.h"
#include "core/image/pixel_write.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

namespace kiln {

namespace polygon_detail {

constexpr int kMaxCrossings = 255;
constexpr double kBand = 16.0;
constexpr double kNoSpan = -999.9;

// round(v): truncation of v + 0.5 toward zero.
inline int Round(double v) {
    return TruncToInt(v + 0.5);
}

// The last whole pixel of a span from round(start): round(end) - 1, or round(end) itself for a
// span narrower than one pixel.
inline int SpanEnd(int x0, double end) {
    const int e = Round(end);
    return e > x0 ? e - 1 : e;
}

// The crossings of one sample line, sorted by x with their edge directions.
struct Crossings {
    double x[kMaxCrossings + 1];
    bool down[kMaxCrossings + 1];
    int count = 0;

    // False when the line meets more than 255 edges.
    bool Collect(const CPolySides& sides, double y) {
        count = 0;
        for (int i = 0; i < sides.Count(); ++i) {
            double cx;
            if (!sides.FindIntersection(i, y, &cx)) continue;
            if (count == kMaxCrossings) return false;
            x[count] = cx;
            down[count++] = sides.sides[i].downward;
        }
        // Exchange sort: the counts are small and mostly ordered already.
        for (int pass = 0; pass + 1 < count; ++pass)
            for (int k = 0; k + 1 < count - pass; ++k)
                if (x[k] > x[k + 1]) {
                    std::swap(x[k], x[k + 1]);
                    std::swap(down[k], down[k + 1]);
                }
        return true;
    }

    // Calls f(start, end) for the inside spans. Even-odd takes pairs from the front (an unpaired
    // last crossing is ignored); non-zero takes every consecutive pair with a winding number not
    // 0, truncating a start that continues the previous drawn span exactly. Spans wholly left or
    // right of the target, or empty, are passed over.
    template <class F> void Spans(bool nonZero, int width, F&& f) const {
        auto visible = [width](double s, double e) { return !(e < 0 || s >= width || s == e); };
        if (!nonZero) {
            for (int k = 0; k + 1 < count; k += 2)
                if (visible(x[k], x[k + 1])) f(x[k], x[k + 1]);
            return;
        }
        int winding = 0;
        double previousEnd = kNoSpan;
        for (int k = 1; k < count; ++k) {
            winding += down[k - 1] ? 1 : -1;
            double s = x[k - 1];
            const double e = x[k];
            if (winding == 0 || !visible(s, e)) continue;
            if (s == previousEnd) s = std::trunc(s);
            f(s, e);
            previousEnd = e;
        }
    }
};

// The working buffers of the fills on one thread, kept from fill to fill: the 3D renderer and
// the vector layers fill many small polygons, and a page-wide coverage image cleared for each
// would cost more than the polygons. The coverage rows are all zero between fills.
struct Scratch {
    CImage8 coverage;
    std::vector<Crossings> lines;
    CPolySides local;

    bool Prepare(int width, int rows, size_t sideCount) {
        if (coverage.width != width || coverage.height != rows) {
            if (!coverage.Resize(width, rows)) return false; // left 1 x 1, resized next time
            coverage.Fill(TBpp8{0});
        }
        try {
            if (lines.size() < size_t(rows)) lines.resize(size_t(rows));
            local.sides.reserve(sideCount);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
};

inline Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

// False when an edge has an end that is not a finite number: its crossings would be too.
inline bool FiniteSides(const CPolySides& sides) {
    for (const CPolySides::TPolySide& s : sides.sides)
        if (!std::isfinite(s.start->x) || !std::isfinite(s.start->y) || !std::isfinite(s.end->x) ||
            !std::isfinite(s.end->y))
            return false;
    return true;
}

template <class Image, class Pixel>
bool FillCore(Image* img, const CPolySides& sides, Pixel colour, uint8_t opacity, CPolygonInfo* info, int y0,
              int y1, bool nonZero) {
    const int width = ImageWidth(img), n = 4 * info->OSAA_Mag();
    if (width <= 0 || !FiniteSides(sides)) return false;
    Scratch& scratch = ThreadScratch();
    if (!scratch.Prepare(width, n, sides.sides.size())) return false;
    CImage8& coverage = scratch.coverage;
    std::vector<Crossings>& lines = scratch.lines;
    CPolySides& local = scratch.local;
    for (int y = y0; y <= y1; ++y) {
        if (y == y0 || y % 16 == 0) {
            local.Clear();
            sides.AddInside(local, y, kBand); // cannot fail: the room was reserved
            local.CalcSideInfo();
        }
        if (!info->overSample) {
            Crossings& c = lines[0];
            if (!c.Collect(local, y)) return false;
            if (c.count == 0 || c.count % 2 != 0) continue;
            c.Spans(nonZero, width, [&](double s, double e) {
                s = std::max(0.0, s);
                e = std::min(double(width), e);
                if (info->antiAlias) {
                    img->DrawXLineAA(s, e, y, colour, opacity);
                } else {
                    const int x0 = Round(s);
                    img->DrawXLine(x0, SpanEnd(x0, e), y, colour, opacity);
                }
                info->rect.Add(TruncToInt(std::floor(s)), y);
                info->rect.Add(TruncToInt(std::ceil(e)), y);
            });
            continue;
        }
        bool drawn = false;
        double lo = 0, hi = 0;
        // Columns the spans may have written, wider than the composited extent by a rounding.
        int touchedLo = width, touchedHi = -1;
        for (int j = 0; j < n; ++j) {
            Crossings& c = lines[j];
            if (!c.Collect(local, y + (j + 0.5) / n)) return false;
            c.Spans(nonZero, width, [&](double s, double e) {
                if (info->antiAlias) {
                    coverage.DrawXLineAA(s, e, j, TBpp8{opacity}, 255);
                } else {
                    const int x0 = Round(s);
                    coverage.DrawXLine(x0, SpanEnd(x0, e), j, TBpp8{opacity}, 255);
                }
                if (nonZero) { // the non-zero rule reports every span and tracks whole pixels
                    info->rect.Add(TruncToInt(std::floor(s)), y);
                    info->rect.Add(TruncToInt(std::ceil(e)), y);
                    s = std::trunc(s), e = std::trunc(e);
                }
                // In double before the clamp: a vertex far outside int (a damaged document's
                // object) would overflow the one-column margin.
                const double last = double(width - 1);
                touchedLo = std::min(touchedLo, int(std::clamp(std::floor(s) - 1.0, 0.0, last)));
                touchedHi = std::max(touchedHi, int(std::clamp(std::ceil(e) + 1.0, 0.0, last)));
                lo = drawn ? std::min(lo, s) : s;
                hi = drawn ? std::max(hi, e) : e;
                drawn = true;
            });
        }
        if (!drawn) continue;
        auto clampColumn = [width](double v) { return std::min(std::max(v, 0.0), double(width - 1)); };
        lo = clampColumn(lo), hi = clampColumn(hi);
        for (int x = int(lo); x <= int(hi); ++x) {
            int sum = 0;
            for (int j = 0; j < n; ++j) {
                TBpp8* p = coverage.PixelAddressNC(x, j);
                sum += p->v;
                p->v = 0;
            }
            if (sum / n > 0) CompositePixel(img, x, y, colour, uint8_t(sum / n));
        }
        // A span end rounded past the extent leaves coverage the next row or fill must not see.
        for (int j = 0; j < n; ++j)
            std::fill(coverage.PixelAddressNC(touchedLo, j), coverage.PixelAddressNC(touchedHi, j) + 1,
                      TBpp8{0});
        info->rect.Add(TruncToInt(std::floor(lo)), y);
        info->rect.Add(TruncToInt(std::ceil(hi)), y);
    }
    return true;
}

// Adds the edges of one closed vertex list, except those lying wholly above or below the target.
inline bool AddContour(CPolySides& sides, const std::vector<CVector2<double>>& points, int height) {
    for (size_t i = 0; i < points.size(); ++i) {
        const CVector2<double>& a = points[i];
        const CVector2<double>& b = points[(i + 1) % points.size()];
        if ((a.y < 0 && b.y < 0) || (a.y > height && b.y > height)) continue;
        if (!sides.Add(&a, &b)) return false;
    }
    return true;
}

template <class Image, class Pixel>
bool FillPoints(Image* img, const std::vector<CVector2<double>>& points, Pixel colour, uint8_t opacity,
                CPolygonInfo* info, bool nonZero) {
    if (points.size() < 3) return false;
    int minY = TruncToInt(points[0].y), maxY = minY;
    for (const CVector2<double>& p : points) {
        if (p.y < minY) minY = TruncToInt(p.y);
        if (p.y > maxY) maxY = TruncToInt(p.y);
    }
    CPolySides sides;
    if (!AddContour(sides, points, ImageHeight(img))) return false;
    const int yStart = std::max(0, minY);
    if (yStart >= ImageHeight(img) || maxY < 0) return false;
    const int yEnd = std::min(maxY, ImageHeight(img) - 1);
    return FillCore(img, sides, colour, opacity, info, yStart - 1, yEnd + 1, nonZero);
}

} // namespace polygon_detail

// The edge-list forms: rows y0..y1 inclusive (rows outside the target draw nothing but may grow
// the rectangle). sides needs no CalcSideInfo. False when the coverage buffer cannot be made or
// a sample line meets more than 255 edges.
template <class Image, class Pixel>
bool FillPolygon(Image* img, const CPolySides& sides, Pixel colour, uint8_t opacity, CPolygonInfo* info,
                 int y0, int y1) {
    return polygon_detail::FillCore(img, sides, colour, opacity, info, y0, y1, false);
}

template <class Image, class Pixel>
bool FillPolygonNZ(Image* img, const CPolySides& sides, Pixel colour, uint8_t opacity, CPolygonInfo* info,
                   int y0, int y1) {
    return polygon_detail::FillCore(img, sides, colour, opacity, info, y0, y1, true);
}

// One closed polygon (the edge from the last vertex back to the first is implied). False also
// for fewer than 3 vertices and for a polygon wholly above or below the target.
template <class Image, class Pixel>
bool FillPolygon(Image* img, const std::vector<CVector2<double>>& points, Pixel colour, uint8_t opacity,
                 CPolygonInfo* info) {
    return polygon_detail::FillPoints(img, points, colour, opacity, info, false);
}

template <class Image, class Pixel>
bool FillPolygonNZ(Image* img, const std::vector<CVector2<double>>& points, Pixel colour, uint8_t opacity,
                   CPolygonInfo* info) {
    return polygon_detail::FillPoints(img, points, colour, opacity, info, true);
}

// Several contours filled together under the even-odd rule (a ring is an outer and an inner
// contour); contours of fewer than 3 vertices are passed over.
template <class Image, class Pixel>
bool FillPolygon(Image* img, const std::vector<std::vector<CVector2<double>>>& contours, Pixel colour,
                 uint8_t opacity, CPolygonInfo* info) {
    const int height = ImageHeight(img);
    int minY = 0, maxY = 0;
    if (!contours.empty() && contours[0].size() >= 3) minY = maxY = TruncToInt(contours[0][0].y);
    CPolySides sides;
    for (const auto& points : contours) {
        if (points.size() < 3) continue;
        for (const CVector2<double>& p : points) {
            if (p.y < minY) minY = TruncToInt(p.y);
            if (p.y > maxY) maxY = TruncToInt(p.y);
        }
        if (!polygon_detail::AddContour(sides, points, height)) return false;
        minY = std::clamp(minY, 0, std::max(height - 1, 0));
        maxY = std::clamp(maxY, 0, std::max(height - 1, 0));
    }
    return polygon_detail::FillCore(img, sides, colour, opacity, info, minY - 1, maxY + 1, false);
}

} // namespace kiln
