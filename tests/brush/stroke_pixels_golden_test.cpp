// The layer a stroke leaves, held to the bytes the renderer gave before its dab and blend loops
// were made faster: a fingerprint of every pixel over a table of kinds, depths, sizes,
// opacities and colours, on a layer of transparent, half-covered and opaque pixels, so every
// rule of the coverage's blend onto the layer is met.
#include "brush/brush_target.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace kiln {
namespace {

struct TCase {
    int depth;
    TBrushType kind;
    double width; // diameter, pixels
    double opacity;
    uint32_t color;
    bool antiAlias;
    bool protectAlpha;
    uint64_t fingerprint;
};

// FNV-1a over the layer's pixels, row by row.
template <class Tile> uint64_t Fingerprint(const Tile& layer) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x) {
            const auto p = layer.PixelGet(x, y);
            const auto* bytes = reinterpret_cast<const uint8_t*>(&p);
            for (size_t i = 0; i < sizeof(p); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
        }
    return h;
}

uint64_t StrokeFingerprint(const TCase& c) {
    constexpr int kSide = 700;
    CBrushTarget t(c.depth, kSide, kSide);
    // Bands of transparent, half-covered and opaque pixels across the stroke's path, each a
    // different colour, and a clear strip on the right.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < 560; ++x) {
            const int band = (x / 37 + y / 53) % 4;
            const uint8_t a = band == 0 ? 0 : band == 1 ? 255 : band == 2 ? 128 : uint8_t(x + y);
            t.layer32.PixelSet(x, y, TBpp32{uint8_t(x), uint8_t(y), uint8_t(x ^ y), a});
            t.layer8.PixelSet(x, y, TBpp8{uint8_t(band == 0 ? 0 : band == 1 ? 255 : x + 2 * y)});
        }
    t.Sync();
    t.Kind(c.kind);
    t.brush.opacity = c.opacity;
    t.info.width = c.width;
    t.info.color = Bpp32(c.color);
    t.info.antiAlias = c.antiAlias;
    t.renderer.SetProtectAlpha(c.protectAlpha);
    // A bent stroke at fractional positions whose dabs overlap, pressure rising and falling.
    std::vector<CVector2<double>> points;
    for (int i = 0; i < 14; ++i) {
        const double a = 0.3 + 0.09 * i;
        points.push_back({110.3 + 33.7 * i, 350.6 + 140.0 * std::sin(a * 2.1)});
    }
    points.push_back(points.back());
    for (size_t i = 0; i < points.size(); ++i)
        t.Draw({points[i]}, 0.35 + 0.6 * std::sin(3.14159 * double(i) / double(points.size())));
    return c.depth == 32 ? Fingerprint(t.layer32) : Fingerprint(t.layer8);
}

TEST(StrokePixelsGolden, LayersMatchTheRenderersBytes) {
    const uint32_t black = 0xff000000u, blue = 0xff3060a0u, glaze = 0x80c02040u;
    const TCase cases[] = {
        {32, BrushPen, 6, 1.0, black, true, false, 11090289412622287256u},
        {32, BrushPen, 40, 1.0, black, true, false, 490776533850092608u},
        {32, BrushPen, 400, 1.0, black, true, false, 8241887986732267543u},
        {32, BrushPen, 400, 0.5, blue, true, false, 4773218321851507151u},
        {32, BrushPen, 250, 1.0, glaze, true, false, 9467487570633152727u},
        {32, BrushPen, 250, 1.0, blue, false, false, 15647952895459254462u},
        {32, BrushPen, 400, 1.0, blue, true, true, 8159980779763236519u},
        {32, BrushErase, 400, 1.0, black, true, false, 4341984266097396547u},
        {32, BrushErase, 90, 0.6, black, true, false, 9904292310528640037u},
        {32, BrushAir, 300, 0.7, blue, true, false, 1538212662120703361u},
        {32, BrushEdge, 260, 1.0, blue, true, false, 14696352277829685551u},
        {32, BrushDotPen, 12, 1.0, black, true, false, 9285195790974443160u},
        {8, BrushPen, 5, 1.0, black, true, false, 4987897771614834395u},
        {8, BrushPen, 400, 1.0, black, true, false, 4371972661566405222u},
        {8, BrushPen, 400, 0.4, black, true, false, 11963686246207256180u},
        {8, BrushErase, 220, 1.0, black, true, false, 7075861337095800954u},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "depth " << c.depth << " kind " << int(c.kind) << " width " << c.width << " opacity "
                     << c.opacity << std::hex << " colour " << c.color);
        EXPECT_EQ(StrokeFingerprint(c), c.fingerprint);
    }
}

} // namespace
} // namespace kiln
