// The tiles built from filled areas: discs, masks, rectangles and triangles.
#include "core/filters/wagara.h"
#include "core/filters/wagara_draw.h"
#include "core/geometry/shape.h"

#include <algorithm>
#include <cmath>

namespace kiln {

// Each disc overwrites the middle of the one before, so the order must run from large to small.
// With r = 60 the radii are 60, 50, 40, 30, 20 and 10: rings 50 to 60, 30 to 40 and 10 to 20 end
// up set, the rest 0. The 0 discs also erase whatever lay beneath, which lets a later fan cover an
// earlier one.
void CWagara::DrawSeigaiha(CImage8& mask, double cx, double cy, double r, bool aa) {
    const double u = r / 6;
    for (int k = 6; k >= 1; --k) wagara::Disc(mask, cx, cy, k * u, k % 2 == 0 ? 255 : 0, aa);
}

void CWagara::DrawSeigaiha(CImage32& image, double cx, double cy, double r, TBpp32 a, TBpp32 b, bool aa) {
    const double u = r / 6;
    for (int k = 6; k >= 1; --k) wagara::Disc(image, cx, cy, k * u, k % 2 == 0 ? a : b, 255, aa);
}

void CWagara::Seigaiha(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa) {
    CImage8 mask;
    wagara::BeginMask(mask, 2 * s, s);
    const int h = s / 2;
    // The lower fans hide the bottom of the first; the last one hangs half into the tile below.
    DrawSeigaiha(mask, s, h, s, aa);
    // These two fans are centred on the left and right edges, so each shows one half and the
    // halves meet when tiles are joined.
    DrawSeigaiha(mask, 0, 2 * h, s, aa);
    DrawSeigaiha(mask, 2 * s, 2 * h, s, aa);
    DrawSeigaiha(mask, s, s + h, s, aa);
    wagara::PaintMask(image, mask, fg, bg);
}

void CWagara::Sippou(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa) {
    const int h = s / 2;
    CImage8 corners, centre;
    wagara::BeginMask(corners, s, s);
    wagara::BeginMask(centre, s, s);
    for (const int cy : {0, s})
        for (const int cx : {0, s}) wagara::Disc(corners, cx, cy, h, 255, aa);
    // For s = 100 the circle around (50, 50) crosses the one around (0, 0) at (50, 0) and (0, 50),
    // the tips of one petal.
    wagara::Disc(centre, h, h, h, 255, aa);
    // The product keeps the four petals where the centre disc overlaps the corner discs.
    wagara::CombineMask(corners, centre, BltMul);
    wagara::PaintMask(image, corners, fg, bg);
}

void CWagara::Sippou2(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa) {
    const int h = s / 2;
    CImage8 rings, outer, inner;
    wagara::BeginMask(rings, s, s);
    const int centres[5][2] = {{h, h}, {0, 0}, {s, 0}, {0, s}, {s, s}};
    // Each ring is cut out in scratch masks of its own, cleared on every pass. Subtracting the
    // inner disc from rings directly would also wipe the parts of earlier rings inside it. For s =
    // 100 a ring runs from radius 46.5 to 53.5.
    for (const auto& c : centres) {
        wagara::BeginMask(outer, s, s);
        wagara::BeginMask(inner, s, s);
        wagara::Disc(outer, c[0], c[1], 1.07 * h, 255, aa);
        wagara::Disc(inner, c[0], c[1], 0.93 * h, 255, aa);
        wagara::CombineMask(outer, inner, BltSub);
        wagara::CombineMask(rings, outer, BltAdd);
    }
    wagara::PaintMask(image, rings, fg, bg);
}

void CWagara::Sangi(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa) {
    CImage32 across, down;
    wagara::BeginTile(across, s, s, bg);
    wagara::BeginTile(down, s, s, bg);
    if (aa && s % 8 != 0) {
        const double m = s / 16.0, t = s / 8.0, step = s / 4.0;
        for (int i = 0; i < 4; ++i) {
            const double x0 = m, x1 = s - m, y0 = m + i * step, y1 = y0 + t;
            wagara::FillShape(across, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, fg, true);
            wagara::FillShape(down, {{y0, x0}, {y0, x1}, {y1, x1}, {y1, x0}}, fg, true);
        }
    } else {
        // Whole pixels: a size divisible by 8 puts every bar edge on a pixel edge anyway.
        const int m = s / 16, t = s / 8;
        // For s = 24, m is 1 and t is 3: bars cover rows 1-3, 7-9, 13-15 and 19-21. The margins of
        // 1 before and 2 after add up to one bar width, the same as the gap between bars.
        for (int i = 0; i < 4; ++i) {
            across.Fill(m, m + 2 * t * i, s - t, t, fg);
            down.Fill(m + 2 * t * i, m, t, s - t, fg);
        }
    }
    image.Resize(2 * s, 2 * s);
    // Equal blocks go on the diagonal, so horizontal and vertical bars alternate across tile joins
    // too.
    image.Blt(0, 0, &across);
    image.Blt(s, s, &across);
    image.Blt(s, 0, &down);
    image.Blt(0, s, &down);
}

// Two arrows stand side by side, the second shifted by half the period, a + s. With s = 50 and no
// variant the tile is 220 x 300 and the half period 150. A shaft is filled just where the feathers
// beside it are background.
void CWagara::Yagasuri(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool variant, bool aa) {
    const int u = s / 5;                   // shaft width
    const int a = variant ? 3 * s : 2 * s; // feather length
    const int w = 4 * s + 2 * u, h = 2 * s + 2 * a;
    wagara::BeginTile(image, w, h, bg);
    const double S = s, U = u, A = a, W = w, H = h;
    // The part of the left feather that wraps past the bottom edge: at x = S it adds S to the A
    // filled below, giving the same height A + S as at x = 0.
    wagara::FillShape(image, {{0, 0}, {S, 0}, {S, S}}, fg, aa);
    wagara::FillShape(image, {{S + U, 0}, {2 * S + U, 0}, {S + U, S}}, fg, aa);
    wagara::FillRect(image, s, s, u, a + s, fg);
    wagara::FillShape(image, {{0, A + S}, {S, A + 2 * S}, {S, H}, {0, H}}, fg, aa);
    wagara::FillShape(image, {{2 * S + U, A + S}, {2 * S + U, H}, {S + U, H}, {S + U, A + 2 * S}}, fg, aa);
    wagara::FillShape(image, {{2 * S + U, 0}, {3 * S + U, S}, {3 * S + U, A + 2 * S}, {2 * S + U, A + S}}, fg,
                      aa);
    wagara::FillShape(image, {{W, 0}, {W, A + S}, {3 * S + 2 * U, A + 2 * S}, {3 * S + 2 * U, S}}, fg, aa);
    // The second shaft's run crosses the tile's bottom edge, so it is drawn as two pieces of s and
    // a.
    wagara::FillRect(image, 3 * s + u, 0, u, s, fg);
    wagara::FillRect(image, 3 * s + u, a + 2 * s, u, a, fg);
}

void CWagara::Uroko(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa) {
    // Two rows of nearly equilateral triangles: s = 100 gives a height of 173 with the middle row
    // at 86.
    const int h = int(s * std::sqrt(3.0));
    wagara::BeginTile(image, s, h, bg);
    // The apex and the middle row are whole pixels (halves truncated).
    const double apex = s / 2, middle = h / 2, right = s, bottom = h;
    wagara::FillShape(image, {{apex, 0}, {right, middle}, {0, middle}}, fg, aa);
    // The two halves of a lower triangle, whose apex lies on the side edge; they join when tiles
    // meet.
    wagara::FillShape(image, {{0, middle}, {apex, bottom}, {0, bottom}}, fg, aa);
    wagara::FillShape(image, {{right, middle}, {right, bottom}, {apex, bottom}}, fg, aa);
}

// The tile has four quarters: solid at the lower left, plain background at the upper right, and
// diagonal stripes in the other two. With s = 40 the stripes at the upper left cover x + y from 20
// to 40 and 60 to 80.
void CWagara::Chidori(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa) {
    wagara::BeginTile(image, 2 * s, 2 * s, bg);
    const double h = s / 2, d = s, e = 2 * s; // h: half the size, truncated
    image.Fill(0, s, s, s, fg);
    wagara::FillShape(image, {{h, 0}, {d, 0}, {0, d}, {0, h}}, fg, aa);
    wagara::FillShape(image, {{d, h}, {d, d}, {h, d}}, fg, aa);
    wagara::FillShape(image, {{d, d}, {d + h, d}, {d, d + h}}, fg, aa);
    wagara::FillShape(image, {{e, d}, {e, d + h}, {d + h, e}, {d, e}}, fg, aa);
}

void CWagara::Mizutama(CImage32& image, int s, TBpp32 fg, TBpp32 bg, int density, bool aa) {
    wagara::BeginTile(image, s, s, bg);
    // For s = 100 a density of 50 gives a radius of 25. At 100 the corner dots touch along the
    // edges, and from 71 up the centre dot overlaps them.
    const double r = std::clamp(density, 5, 100) / 200.0 * s;
    for (const int cy : {0, s})
        for (const int cx : {0, s}) wagara::Disc(image, cx, cy, r, fg, 255, aa);
    wagara::Disc(image, s / 2.0, s / 2.0, r, fg, 255, aa);
}

void CWagara::Suribitta(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa) {
    wagara::BeginTile(image, s, s, bg);
    CShape square;
    square.RoundRect(s / 2.0, s / 2.0, 0.85 * s, 0.85 * s, 0, 0.4);
    // The square is laid down at about half strength first, so the full-strength dot composited
    // over it stands out.
    wagara::FillShape(image, square.vertex, fg, aa, 128);
    wagara::Disc(image, s / 2.0, s / 2.0, 0.15 * s, fg, 255, aa);
}

void CWagara::Ichimatsu(CImage32& image, int s, TBpp32 fg, TBpp32 bg) {
    wagara::BeginTile(image, 2 * s, 2 * s, bg);
    image.Fill(0, 0, s, s, fg);
    image.Fill(s, s, s, s, fg);
}

void CWagara::Hundou(CImage32& image, int s, TBpp32 fg, TBpp32 bg, bool aa) {
    CImage8 mask;
    wagara::BeginMask(mask, s, s);
    wagara::Disc(mask, s / 2.0, s / 2.0, s / 2.0, 255, aa);
    // Two opposite lenses cut away make the weight's concave sides.
    wagara::Disc(mask, 0, 0, s / 2.0, 0, aa);
    // Only these two corners are cut; the other two sides keep the disc's outward curve.
    wagara::Disc(mask, s, s, s / 2.0, 0, aa);
    wagara::PaintMask(image, mask, fg, bg);
}

} // namespace kiln
