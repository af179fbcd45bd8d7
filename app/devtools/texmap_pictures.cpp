/*
 * Maps tiny textures onto quads through two mappers, TexmapOld and Texmap, with sampling values 0
 * to 2. MapQuad does one mapping, and MapGroup repeats a quad once per sampling, shifted sideways.
 * DrawTexmapPicture feeds a table of quads to the first mapper; DrawTexmap2Picture uses the second
 * for random strips, a table and a sweep. Drawing goes straight onto the bitmap, so the order of
 * calls decides what lies on top.
 */
#include "app/devtools/texmap_pictures.h"

#include "core/base/random.h"
#include "core/geometry/polygon_fill.h"
#include "core/image/opaque_colours.h"
#include "core/image/texmap.h"

#include <array>
#include <vector>

namespace kiln {
namespace {

constexpr TBpp32 kTeal = Bpp32(0xFF008080u);

// A corner's place in the bitmap and in the texture. u and v count texture pixels, so the far edge
// of an 8-pixel texture is 8, not 1.
struct TCorner {
    double x, y, u, v;
};
using TQuad = std::array<TCorner, 4>;

// A gradient of step per pixel, red across and green down, with a teal first and a black last
// pixel, so turns and mirrors show.
CImage32 GradientTexture(int side, int step) {
    CImage32 texture(side, side);
    // The callers' steps keep the gradient within a byte: 31 * 7 = 217 and 35 * 6 = 210. A larger
    // side or step could wrap in the cast.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            texture.PixelSet(x, y, TBpp32{0, uint8_t(step * y), uint8_t(step * x), 255});
    texture.PixelSet(0, 0, kTeal);
    texture.PixelSet(side - 1, side - 1, kBlack);
    return texture;
}

// Rows of red, green and blue, each row starting one colour further on.
CImage32 ThreeColourTexture() {
    const TBpp32 colours[3] = {Bpp32(0xFFFF0000u), Bpp32(0xFF00FF00u), Bpp32(0xFF0000FFu)};
    CImage32 texture(3, 3);
    // Neighbours across and down always differ, so the edge of each texture pixel shows when it is
    // enlarged.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) texture.PixelSet(x, y, colours[(x + y) % 3]);
    return texture;
}

void MapQuad(CImage32& bitmap, const CImage32& texture, const TQuad& quad, int sampling, bool cells) {
    CTexMapVertex vertices;
    // The corners go in as listed, since their order fixes the outline and each one carries its
    // own u and v.
    for (const TCorner& c : quad) vertices.Add(c.x, c.y, c.u, c.v);
    CTexmapInfo info;
    info.color = kBlack;
    info.opacity = 255;
    info.wrap = false;
    info.sampling = sampling;
    if (cells)
        TexmapOld(&bitmap, &texture, &vertices, &info);
    else
        Texmap(&bitmap, &texture, &vertices, &info);
}

// The quad in each sampling, the k-th moved right by k steps.
void MapGroup(CImage32& bitmap, const CImage32& texture, int step, const TQuad& quad, bool cells) {
    // k is both the sampling and the shift: with step 10, a quad from x = 1 to 9 appears again at
    // 11 to 19 and 21 to 29.
    for (int k = 0; k < 3; ++k) {
        TQuad moved = quad;
        for (TCorner& c : moved) c.x += k * step;
        MapQuad(bitmap, texture, moved, k, cells);
    }
}

struct TGroup {
    bool small; // the second texture of the picture
    int step;
    TQuad quad;
};

} // namespace

void DrawTexmapPicture(CImage32& bitmap) {
    bitmap.Fill(Bpp32(0xFFFFFFFFu));
    const CImage32 t8 = GradientTexture(8, 31), t7 = GradientTexture(7, 35);
    // The first four quads cover the same size and differ in the corner that gets texture point
    // (0, 0): upright, mirrored, half turn, quarter turn. Then come the 7-pixel texture upright
    // and mirrored, and the 8-pixel one enlarged three times (24 / 8) and four times (32 / 8),
    // with steps wide enough to keep the copies apart.
    const TGroup groups[] = {
        {false, 10, {{{1, 1, 0, 0}, {9, 1, 8, 0}, {9, 9, 8, 8}, {1, 9, 0, 8}}}},
        {false, 10, {{{48, 1, 0, 0}, {40, 1, 8, 0}, {40, 9, 8, 8}, {48, 9, 0, 8}}}},
        {false, 10, {{{88, 9, 0, 0}, {80, 9, 8, 0}, {80, 1, 8, 8}, {88, 1, 0, 8}}}},
        {false, 10, {{{128, 1, 0, 0}, {128, 9, 8, 0}, {120, 9, 8, 8}, {120, 1, 0, 8}}}},
        {true, 10, {{{1, 20, 0, 0}, {8, 20, 7, 0}, {8, 27, 7, 7}, {1, 27, 0, 7}}}},
        {true, 10, {{{47, 20, 0, 0}, {40, 20, 7, 0}, {40, 27, 7, 7}, {47, 27, 0, 7}}}},
        {false, 30, {{{1, 40, 0, 0}, {25, 40, 8, 0}, {25, 64, 8, 8}, {1, 64, 0, 8}}}},
        {false, 50, {{{1, 80, 0, 0}, {33, 80, 8, 0}, {33, 112, 8, 8}, {1, 112, 0, 8}}}},
    };
    for (const TGroup& g : groups) MapGroup(bitmap, g.small ? t7 : t8, g.step, g.quad, true);
}

void DrawTexmap2Picture(CImage32& bitmap, uint32_t seed) {
    // Seeded before the first draw, so the same seed gives the same strips.
    NSrand(seed);
    bitmap.Fill(Bpp32(0xFFFFFFFFu));
    const CImage32 t8 = GradientTexture(8, 31), t3 = ThreeColourTexture();

    std::vector<CVector2d> top, bottom;
    for (int k = 1; k <= 6; ++k) {
        // Four draws per step, in this order; another order or number would change the picture for
        // a given seed. For k = 1 the top point falls within 91 to 110 both ways.
        const int r1 = NRand() % 20, r2 = NRand() % 20, r3 = NRand() % 20, r4 = NRand() % 20;
        top.push_back({100.0 * k + 10 - r1, 110.0 - r2});
        bottom.push_back({100.0 * k + 10 - r3, 210.0 - r4});
    }
    for (int strip = 0; strip < 3; ++strip) {
        const double down = 150.0 * strip;
        // Six points a side make five quads. Neighbours share two corner points exactly, so a seam
        // between them comes from the mapping, not from the geometry. The strip number is also the
        // sampling.
        for (size_t j = 0; j + 1 < top.size(); ++j)
            MapQuad(bitmap, t8,
                    {{{top[j].x, top[j].y + down, 0, 0},
                      {top[j + 1].x, top[j + 1].y + down, 8, 0},
                      {bottom[j + 1].x, bottom[j + 1].y + down, 8, 8},
                      {bottom[j].x, bottom[j].y + down, 0, 8}}},
                    strip, false);
    }

    // The first quad is a trapezoid, 6 pixels wide at the top and 8 at the bottom. After it come
    // an upright square, a quarter turn and a half turn, then the 3-pixel texture at its own size
    // and enlarged ten times.
    const TGroup groups[] = {
        {false, 10, {{{11, 200, 0, 0}, {17, 200, 8, 0}, {18, 208, 8, 8}, {10, 208, 0, 8}}}},
        {false, 10, {{{10, 250, 0, 0}, {18, 250, 8, 0}, {18, 258, 8, 8}, {10, 258, 0, 8}}}},
        {false, 10, {{{18, 300, 0, 0}, {18, 308, 8, 0}, {10, 308, 8, 8}, {10, 300, 0, 8}}}},
        {false, 10, {{{18, 358, 0, 0}, {10, 358, 8, 0}, {10, 350, 8, 8}, {18, 350, 0, 8}}}},
        {true, 10, {{{10, 400, 0, 0}, {13, 400, 3, 0}, {13, 403, 3, 3}, {10, 403, 0, 3}}}},
        {true, 50, {{{50, 450, 0, 0}, {80, 450, 3, 0}, {80, 480, 3, 3}, {50, 480, 0, 3}}}},
    };
    for (const TGroup& g : groups) MapGroup(bitmap, g.small ? t3 : t8, g.step, g.quad, false);

    // The trapezoid's shape as a plain polygon, to compare its edges with the mapped ones.
    for (int v = 48; v <= 68; v += 10) {
        const std::vector<CVector2d> shape = {
            {v - 7.0, 200}, {v - 1.0, 200}, {double(v), 208}, {v - 8.0, 208}};
        CPolygonInfo info;
        FillPolygon(&bitmap, shape, kBlack, 255, &info);
    }

    // One row per sampling. Each quad stands 10 pixels further on and gains 0.1 pixel both ways,
    // so k = 7 starts at x = 80.7 and the last at 201.9.
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 20; ++k) {
            const double x0 = 10 + 10 * k + 0.1 * k, y0 = 550 + 10 * s + 0.1 * k;
            MapQuad(bitmap, t3,
                    {{{x0, y0, 0, 0}, {x0 + 3, y0, 3, 0}, {x0 + 3, y0 + 3, 3, 3}, {x0, y0 + 3, 0, 3}}}, s,
                    false);
        }
}

} // namespace kiln
