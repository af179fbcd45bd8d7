#include "core/image/image32.h"
#include "core/image/image_tile.h"
#include "core/image/texmap.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

CImage32 Pattern(int w, int h) {
    CImage32 img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.PixelSet(x, y, TBpp32{uint8_t(x * 20), uint8_t(y * 20), uint8_t(x ^ y), 255});
    return img;
}

CImage32 Cleared(int w, int h) {
    CImage32 img(w, h);
    img.Fill(TBpp32{});
    return img;
}

CTexMapVertex Square(double x0, double y0, double x1, double y1, double u0, double v0, double u1, double v1) {
    CTexMapVertex q;
    q.Add(x0, y0, u0, v0);
    q.Add(x1, y0, u1, v0);
    q.Add(x1, y1, u1, v1);
    q.Add(x0, y1, u0, v1);
    return q;
}

TEST(TexMapVertex, HoldsFourAndTwoDrawNothing) {
    CTexMapVertex q = Square(0, 0, 1, 1, 0, 0, 1, 1);
    EXPECT_FALSE(q.Add(5, 5, 5, 5));
    EXPECT_EQ(q.count, 4);
    CTexMapVertex two;
    two.Add(0, 0, 0, 0);
    two.Add(5, 5, 5, 5);
    CImage32 dst = Cleared(8, 8), src = Pattern(8, 8);
    CTexmapInfo info;
    EXPECT_FALSE(Texmap(&dst, &src, &two, &info));
    EXPECT_FALSE(TexmapOld(&dst, &src, &two, &info));
}

TEST(Texmap, AxisAlignedQuadCopiesTheSourceInEverySampling) {
    const CImage32 src = Pattern(10, 10);
    const CTexMapVertex quad = Square(10, 10, 20, 20, 0, 0, 10, 10);
    for (int sampling : {0, 1, 2}) {
        SCOPED_TRACE(sampling);
        CImage32 dst = Cleared(32, 32);
        CTexmapInfo info;
        info.sampling = sampling;
        EXPECT_TRUE(Texmap(&dst, &src, &quad, &info));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
                ASSERT_EQ(dst.PixelGet(x, y), inside ? src.PixelGet(x - 10, y - 10) : TBpp32{})
                    << x << "," << y;
            }
    }
}

TEST(Texmap, StepOverOneThousandSkipsTheRow) {
    const CImage32 src = Pattern(8, 8);
    CImage32 dst = Cleared(16, 16);
    CTexmapInfo info;
    // u runs 0 .. 20000 over 10 pixels: 2000 source pixels per destination pixel.
    const CTexMapVertex quad = Square(2, 2, 12, 6, 0, 0, 20000, 4);
    EXPECT_TRUE(Texmap(&dst, &src, &quad, &info));
    EXPECT_TRUE(TexmapOld(&dst, &src, &quad, &info));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(dst.PixelGet(x, y), TBpp32{});
}

TEST(Texmap, WrapLeftClipAndSpanRules) {
    const CImage32 src = Pattern(8, 8);
    CTexmapInfo info;
    info.wrap = true;
    CImage32 dst = Cleared(16, 4);
    // Source u from -1: the first pixel reads the last source column.
    const CTexMapVertex wrapped = Square(0, 0, 4, 2, -1, 0, 3, 2);
    EXPECT_TRUE(Texmap(&dst, &src, &wrapped, &info));
    EXPECT_EQ(dst.PixelGet(0, 0), src.PixelGet(7, 0));
    EXPECT_EQ(dst.PixelGet(1, 0), src.PixelGet(0, 0));
    // A span starting left of the destination starts at column 0 with the source advanced.
    CImage32 left = Cleared(16, 4);
    const CTexMapVertex quad = Square(-3, 0, 5, 2, 0, 0, 8, 2);
    info.wrap = false;
    EXPECT_TRUE(Texmap(&left, &src, &quad, &info));
    EXPECT_EQ(left.PixelGet(0, 1), src.PixelGet(3, 1));
    EXPECT_EQ(left.PixelGet(4, 1), src.PixelGet(7, 1));
    EXPECT_EQ(left.PixelGet(5, 1), TBpp32{});
}

TEST(TexmapOld, CellsSharingAnEdgeDrawEachPixelOnce) {
    CImage32 src(8, 8);
    src.Fill(Bpp32(0xff0000ff));
    CImage32 dst = Cleared(16, 16);
    CTexmapInfo info;
    info.opacity = 128;
    // Two cells split along a slanted edge and along y = 6.5; a pixel drawn twice would be darker.
    CTexMapVertex a, b, c;
    // Source positions stay inside the source also where a span's first pixel lies left of its edge.
    a.Add(1, 1, 2, 2), a.Add(7.3, 1, 6, 2), a.Add(5.7, 6.5, 6, 6), a.Add(1, 6.5, 2, 6);
    b.Add(7.3, 1, 2, 2), b.Add(14, 1, 6, 2), b.Add(14, 6.5, 6, 6), b.Add(5.7, 6.5, 2, 6);
    c.Add(1, 6.5, 2, 2), c.Add(14, 6.5, 6, 2), c.Add(14, 12, 6, 6), c.Add(1, 12, 2, 6);
    for (const CTexMapVertex* q : {&a, &b, &c}) EXPECT_TRUE(TexmapOld(&dst, &src, q, &info));
    for (int y = 1; y < 12; ++y)
        for (int x = 1; x < 14; ++x) ASSERT_EQ(dst.PixelGet(x, y).a, (129 * 255) >> 8) << x << "," << y;
}

TEST(TexmapRect, UnturnedUnitScaleReproducesTheSourceAndFlipMirrors) {
    const CImage32 src = Pattern(12, 12);
    for (int sampling : {0, 1, 2}) {
        SCOPED_TRACE(sampling);
        CImage32 dst = Cleared(20, 20);
        CTexmapInfo info;
        info.sampling = sampling;
        EXPECT_TRUE(Texmap(&dst, 10.0, 9.0, 0.0, 1.0, 1.0, false, &src, 2.0, 3.0, 6.0, 4.0, &info));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool inside = x >= 7 && x < 13 && y >= 7 && y < 11;
                ASSERT_EQ(dst.PixelGet(x, y), inside ? src.PixelGet(x - 5, y - 4) : TBpp32{})
                    << x << "," << y;
            }
    }
    CImage32 flipped = Cleared(20, 20);
    CTexmapInfo info;
    EXPECT_TRUE(Texmap(&flipped, 10.0, 9.0, 0.0, 1.0, 1.0, true, &src, 2.0, 3.0, 6.0, 4.0, &info));
    EXPECT_EQ(flipped.PixelGet(7, 8), src.PixelGet(7, 4));
    EXPECT_EQ(flipped.PixelGet(12, 8), src.PixelGet(2, 4));
}

// Turned by a quarter, half or three-quarter turn, the rectangle covers exactly its turned
// footprint: the cos/sin rounding once left an edge row or column unpainted for many sizes.
TEST(TexmapRect, QuarterTurnsPaintEveryEdgeRowAndColumn) {
    const CImage32 src = Pattern(40, 40);
    const double pi = 3.14159265358979323846;
    for (int turn = 1; turn <= 3; ++turn)
        for (int w = 1; w <= 23; w += 2)
            for (int h = 1; h <= 24; h += 3) {
                const bool sideways = turn != 2;
                const int dw = sideways ? h : w, dh = sideways ? w : h;
                const double cx = 30 + 0.5 * (dw % 2), cy = 30 + 0.5 * (dh % 2); // corners on pixel edges
                CImage32 dst = Cleared(64, 64);
                CTexmapInfo info;
                ASSERT_TRUE(
                    Texmap(&dst, cx, cy, turn * pi / 2, 1.0, 1.0, false, &src, 1.0, 2.0, w, h, &info));
                const int x0 = int(cx - dw / 2.0), y0 = int(cy - dh / 2.0);
                for (int y = 0; y < 64; ++y)
                    for (int x = 0; x < 64; ++x) {
                        const bool inside = x >= x0 && x < x0 + dw && y >= y0 && y < y0 + dh;
                        ASSERT_EQ(dst.PixelGet(x, y).a, inside ? 255 : 0)
                            << "turn " << turn << " size " << w << "x" << h << " at " << x << "," << y;
                    }
            }
}

TEST(TexmapOld, TiledTargetsKeepFlatCellsAndPaintInk) {
    CImageTile32 dst32, src32;
    ASSERT_TRUE(dst32.Resize(256, 256));
    ASSERT_TRUE(src32.Resize(16, 16));
    CTexmapInfo info;
    EXPECT_TRUE(Texmap(&dst32, 64.0, 64.0, 0.0, 1.0, 1.0, false, &src32, 0.0, 0.0, 16.0, 16.0, &info));
    EXPECT_EQ(dst32.Tile(0, 0), nullptr); // texels equal to the flat value allocate nothing

    CImageTile8 ink, src8;
    ASSERT_TRUE(ink.Resize(256, 256));
    ASSERT_TRUE(src8.Resize(16, 16));
    src8.PixelSet(4, 4, TBpp8{128});
    ink.PixelSet(200, 200, TBpp8{64});
    EXPECT_TRUE(Texmap(&ink, 8.0, 8.0, 0.0, 1.0, 1.0, false, &src8, 0.0, 0.0, 16.0, 16.0, &info));
    EXPECT_EQ(ink.PixelGet(4, 4).v, 128);
    CImageTile1 bits, src1;
    ASSERT_TRUE(bits.Resize(256, 256));
    ASSERT_TRUE(src1.Resize(16, 16));
    src1.PixelSet(3, 5, TBpp1{1});
    info.sampling = 1; // 1-bit sources always use the nearest pixel
    EXPECT_TRUE(Texmap(&bits, 8.0, 8.0, 0.0, 1.0, 1.0, false, &src1, 0.0, 0.0, 16.0, 16.0, &info));
    EXPECT_EQ(bits.PixelGet(3, 5).v, 1);
    EXPECT_EQ(bits.PixelGet(4, 5).v, 0);
    EXPECT_EQ(bits.Tile(1, 1), nullptr);
}

// A 32-bit image that is not a plain CImage32 to the mapper, so it is written pixel by pixel
// through TexelSet: the reference the row-pointer path of plain images must match byte for byte.
struct PerPixelImage32 : CImage32 {
    using CImage32::CImage32;
};

// Colours with every alpha class (clear, part, opaque) over a backdrop that has them too.
template <class Image> void FillMixed(Image& img, int seed) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const int k = x * 7 + y * 13 + seed;
            const uint8_t alpha = k % 5 == 0 ? 0 : k % 5 == 1 ? 255 : uint8_t(k * 37);
            img.PixelSetNC(x, y, TBpp32{uint8_t(k * 3), uint8_t(k * 11), uint8_t(k * 29), alpha});
        }
}

TEST(TexmapOld, PlainImagesDrawTheSameBytesAsPixelByPixel) {
    CImage32 src(23, 17);
    FillMixed(src, 0);
    struct Case {
        double cx, cy, angle, zoomX, zoomY;
        bool flip;
        uint8_t opacity;
    };
    // Turns and zooms that put spans off every side of the target and sample outside the source.
    const Case cases[] = {
        {20, 20, 0.0, 1.0, 1.0, false, 255}, {20, 20, 0.7, 1.3, 0.8, false, 255},
        {2, 38, 2.1, 2.5, 2.5, true, 255},   {33, 5, -0.4, 0.45, 0.6, false, 128},
        {20, 20, 3.0, 1.0, 1.0, true, 1},    {-5, 20, 1.2, 3.0, 1.5, false, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.zoomX << " " << int(c.opacity));
        CImage32 fast(40, 40);
        PerPixelImage32 reference(40, 40);
        FillMixed(fast, 3);
        FillMixed(reference, 3);
        CTexmapInfo info;
        info.opacity = c.opacity;
        EXPECT_TRUE(Texmap(&fast, c.cx, c.cy, c.angle, c.zoomX, c.zoomY, c.flip, &src, 0, 0, 23, 17, &info));
        EXPECT_TRUE(
            Texmap(&reference, c.cx, c.cy, c.angle, c.zoomX, c.zoomY, c.flip, &src, 0, 0, 23, 17, &info));
        const NRECT clip(9, 4, 17, 25);
        const CTexMapVertex quad =
            TexmapRectQuad(c.cx, c.cy, c.angle, c.zoomX, c.zoomY, c.flip, 0, 0, 23, 17);
        EXPECT_TRUE(TexmapOld(&fast, &src, &quad, &info, &clip));
        EXPECT_TRUE(TexmapOld(&reference, &src, &quad, &info, &clip));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(fast.PixelGet(x, y), reference.PixelGet(x, y)) << x << "," << y;
    }
}

// A tiled 32-bit image the mapper does not know as one, so it samples and writes it pixel by
// pixel: the reference the tile-row path between tiled images must match byte for byte.
struct PerPixelTile32 : CImageTile32 {};

// The composite every tiled image gets pixel by pixel, found for the reference by its own type.
void CompositePixel(PerPixelTile32* img, int x, int y, TBpp32 v, uint8_t opacity) {
    CompositePixel(static_cast<CImageTile32*>(img), x, y, v, opacity);
}

// Mixed alphas in tiles across cell borders, a flat cell of colour and cells left at the default.
void FillTiledMixed(CImageTile32& img, int w, int h, int seed) {
    ASSERT_TRUE(img.Resize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x >= 128 && y < 128) continue; // stays flat
            const int k = x * 7 + y * 13 + seed;
            const uint8_t alpha = k % 5 == 0 ? 0 : k % 3 == 1 ? 255 : uint8_t(k * 37);
            img.PixelSet(x, y, TBpp32{uint8_t(k * 3), uint8_t(k * 11), uint8_t(k * 29), alpha});
        }
    img.SetFlat(1, 0, TBpp32{10, 20, 30, 255});
}

TEST(TexmapOld, TiledImagesDrawTheSameBytesAndCellsAsPixelByPixel) {
    PerPixelTile32 src;
    FillTiledMixed(src, 300, 200, 0);
    const CImageTile32& tiledSource = src;
    struct Case {
        double cx, cy, angle, zoom;
        int sampling;
        uint8_t opacity;
    };
    // Turns and zooms that sample across tile borders, flat cells and outside the source, and
    // draw off the target's edges.
    const Case cases[] = {
        {150, 150, 0.0, 1.0, 1, 255},  {150, 140, 0.52, 1.0, 1, 255}, {120, 200, 2.4, 1.7, 1, 200},
        {60, 290, -0.3, 0.6, 1, 255},  {150, 150, 0.52, 1.0, 0, 255}, {310, 40, 1.1, 1.3, 0, 90},
        {150, 150, 3.14, 0.9, 2, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.zoom << " " << c.sampling);
        CImageTile32 fast;
        PerPixelTile32 reference;
        FillTiledMixed(fast, 300, 300, 5);
        FillTiledMixed(reference, 300, 300, 5);
        CTexmapInfo info;
        info.sampling = c.sampling;
        info.opacity = c.opacity;
        const CTexMapVertex quad = TexmapRectQuad(c.cx, c.cy, c.angle, c.zoom, c.zoom, false, 0, 0, 300, 200);
        // One 128-pixel square, as the cell runner draws, then the whole.
        const NRECT square(128, 128, 128, 128);
        EXPECT_TRUE(TexmapOld(&fast, &tiledSource, &quad, &info, &square));
        EXPECT_TRUE(TexmapOld(&reference, &src, &quad, &info, &square));
        EXPECT_TRUE(TexmapOld(&fast, &tiledSource, &quad, &info));
        EXPECT_TRUE(TexmapOld(&reference, &src, &quad, &info));
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                ASSERT_EQ(fast.PixelGet(x, y), reference.PixelGet(x, y)) << x << "," << y;
        for (int row = 0; row < fast.Rows(); ++row)
            for (int col = 0; col < fast.Cols(); ++col)
                EXPECT_EQ(fast.Tile(col, row) != nullptr, reference.Tile(col, row) != nullptr)
                    << col << "," << row;
    }
}

} // namespace
} // namespace kiln
