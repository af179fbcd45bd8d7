/*
 * Draws generated pictures through the bilinear, perspective and mesh transforms and checks the
 * pixels against the source, a serial run or ImageMagick. A quad or mesh pairs destination points
 * with source points, CTexmapInfo carries sampling, opacity and colour, and Blt paints the result
 * into a destination that the test has sized beforehand. The perspective form also has its parts
 * tested alone: the convexity check, the subdivision into a grid of points and the straightening
 * of nearly vertical lines. Multithreading is a global switch, so the test that turns it off turns
 * it on again after each draw.
 */
#include "core/geometry/free_transform.h"

#include "tests/geometry/transform_test_util.h"
#include "tests/image/tile_test_util.h"

#include <gtest/gtest.h>

#include "core/base/parallel.h"
#include "core/geometry/mesh_transform.h"

#include <algorithm>
#include <set>

namespace kiln {
namespace {

using test::TileCount;

// Each row is destination x, y followed by source x, y, and the corners go round the outline in
// order. Swapping two neighbouring corners makes the sides cross.
CTexMapVertex Corners(std::initializer_list<std::array<double, 4>> points) {
    CTexMapVertex q;
    for (const auto& p : points) q.Add(p[0], p[1], p[2], p[3]);
    return q;
}

// The far corners are w and h, not w - 1 and h - 1: positions name pixel edges, so a 200-pixel row
// spans 0 to 200 and each pixel maps onto itself.
CTexMapVertex Unmoved(double w, double h) {
    return Corners({{0, 0, 0, 0}, {w, 0, w, 0}, {w, h, w, h}, {0, h, 0, h}});
}

// The transforms draw a destination square per work item: the pixels equal one serial pass, for
// the bilinear, the perspective and the mesh form, bicubic sampling, over several squares and
// with cells folded over each other (the bilinear bow tie draws some pixels twice).
TEST(FreeTransform, ParallelRunEqualsTheSerialRun) {
    CImageTile32 src;
    test::PaintPattern(src, 300, 200);
    const CTexMapVertex quads[] = {
        Corners({{20, 10, 0, 0}, {390, 40, 300, 0}, {350, 290, 300, 200}, {5, 260, 0, 200}}),
        Corners({{20, 10, 0, 0}, {390, 280, 300, 0}, {350, 20, 300, 200}, {5, 260, 0, 200}})};
    // 3 x 3 vertices make 2 x 2 patches over the 300 x 200 source. The r and c * c terms bend the
    // grid, and the last vertex lands at (378, 303), just below the 300-row destination, so
    // clipping is exercised too.
    TTexMapMesh mesh(3, std::vector<TTexMapVertex>(3));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            mesh[r][c] = {20.0 + c * 170 + r * 9, 15.0 + r * 130 + c * c * 7, c * 150.0, r * 100.0};
    CTexmapInfo info;
    info.sampling = 2;
    // Each call draws into a fresh destination, so no run sees the pixels of another. The mesh
    // form takes its points from mesh and ignores quad.
    auto draw = [&](bool parallel, int form, const CTexMapVertex& quad) {
        NSetMultiThread(parallel);
        CImageTile32 dst;
        EXPECT_TRUE(dst.Resize(400, 300));
        if (form == 0) CFreeTextureTransform{12}.Blt(&dst, &src, &quad, &info);
        if (form == 1) CFreeTextureTransform2{5}.Blt(&dst, &src, &quad, &info);
        if (form == 2) CFreeTextureTransformMesh{20}.Blt(&dst, &src, mesh, &info);
        // The switch outlives the call, so it is set back here before later tests draw.
        NSetMultiThread(true);
        std::vector<uint32_t> words;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) words.push_back(dst.PixelGet(x, y).Word());
        return words;
    };
    for (int form = 0; form < 3; ++form)
        for (const CTexMapVertex& quad : quads) {
            const auto serial = draw(false, form, quad);
            EXPECT_EQ(draw(true, form, quad), serial) << "form " << form;
            // The address comparison works because quad is a reference into quads; a copy would
            // never equal the first element. A refused draw leaves both runs blank, so the minimum
            // pixel count below applies to the other cases, where two blank results would
            // otherwise pass as equal.
            const bool refused = form == 1 && &quad != &quads[0]; // the perspective form refuses the bow tie
            if (!refused) {
                EXPECT_GT(std::count_if(serial.begin(), serial.end(), [](uint32_t w) { return w != 0; }),
                          20000)
                    << "form " << form;
            }
        }
}

// The expected counts fit the longer side divided by 64 with a minimum of 10: 1280 / 64 = 20 and
// 704 / 64 = 11, while 100 / 64 falls below the minimum.
TEST(FreeTransform, CellCountOfTheCommand) {
    EXPECT_EQ(CFreeTextureTransform::CellsFor(1280, 200), 20);
    EXPECT_EQ(CFreeTextureTransform::CellsFor(200, 1280), 20);
    EXPECT_EQ(CFreeTextureTransform::CellsFor(100, 100), 10);
    EXPECT_EQ(CFreeTextureTransform::CellsFor(704, 64), 11);
}

TEST(FreeTransform, UnmovedCornersReproduceThePictureInEverySampling) {
    CImageTile32 src;
    test::PaintPattern(src, 200, 120);
    const CTexMapVertex corners = Unmoved(200, 120);
    for (int sampling : {0, 1, 2}) {
        CTexmapInfo info;
        info.sampling = sampling;
        CImageTile32 bilinear, perspective, single;
        for (CImageTile32* dst : {&bilinear, &perspective, &single}) ASSERT_TRUE(dst->Resize(200, 120));
        CFreeTextureTransform{CFreeTextureTransform::CellsFor(200, 120)}.Blt(&bilinear, &src, &corners,
                                                                             &info);
        EXPECT_TRUE(CFreeTextureTransform2{6}.Blt(&perspective, &src, &corners, &info));
        EXPECT_TRUE(CFreeTextureTransform2{0}.Blt(&single, &src, &corners, &info)); // one cell
        // Unmoved corners put each destination pixel exactly on its source pixel, so a filter has
        // nothing to mix, and splitting into cells must not shift anything.
        EXPECT_EQ(test::CountDifferent(bilinear, src), 0) << sampling;
        EXPECT_EQ(test::CountDifferent(perspective, src), 0) << sampling;
        EXPECT_EQ(test::CountDifferent(single, src), 0) << sampling;
    }
}

// At half opacity a pixel drawn by two cells would be more opaque than its neighbours.
TEST(FreeTransform, CellsSharingAnEdgeDrawItOnce) {
    CImageTile32 src;
    ASSERT_TRUE(src.Resize(100, 100));
    src.Fill(Bpp32(0xffffffff));
    const CTexMapVertex corners =
        Corners({{40, 30, 0, 0}, {260, 60, 100, 0}, {230, 250, 100, 100}, {20, 200, 0, 100}});
    CTexmapInfo info;
    info.opacity = 128;
    CImageTile32 bilinear, perspective;
    ASSERT_TRUE(bilinear.Resize(300, 300));
    ASSERT_TRUE(perspective.Resize(300, 300));
    CFreeTextureTransform{10}.Blt(&bilinear, &src, &corners, &info);
    EXPECT_TRUE(CFreeTextureTransform2{6}.Blt(&perspective, &src, &corners, &info));
    for (const CImageTile32* img : {&bilinear, &perspective}) {
        std::set<int> alphas;
        int drawn = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x) {
                alphas.insert(img->PixelGet(x, y).a);
                drawn += img->PixelGet(x, y).a != 0;
            }
        // A pixel drawn twice at opacity 128 would reach about 128 + 128 x 127 / 255 = 192, a
        // third value in the set. The quad covers 39700 pixels, so the count below rules out a
        // mostly blank draw.
        EXPECT_EQ(alphas, (std::set<int>{0, 128}));
        EXPECT_GT(drawn, 30000);
    }
}

TEST(FreeTransform, BowTieIsRefusedInPerspectiveAndDrawnBilinearly) {
    CImageTile32 src, dst;
    test::PaintPattern(src, 100, 100);
    ASSERT_TRUE(dst.Resize(100, 100));
    const CTexMapVertex bowTie =
        Corners({{0, 0, 0, 0}, {100, 100, 100, 0}, {100, 0, 100, 100}, {0, 100, 0, 100}});
    CTexmapInfo info;
    EXPECT_FALSE(CFreeTextureTransform2::IsConvex(&bowTie));
    // The refusal must be checked before the bilinear draw, which allocates tiles in the same
    // destination.
    EXPECT_FALSE(CFreeTextureTransform2{6}.Blt(&dst, &src, &bowTie, &info));
    EXPECT_EQ(TileCount(dst), 0);
    CFreeTextureTransform{10}.Blt(&dst, &src, &bowTie, &info);
    EXPECT_GT(TileCount(dst), 0);
}

TEST(FreeTransform, Convexity) {
    // The written-out quads leave their source positions at 0 because the outline alone is judged.
    // One straight corner is accepted as long as the others turn the same way; four straight ones
    // enclose nothing and are refused.
    const struct {
        CTexMapVertex q;
        bool convex;
    } cases[] = {
        {Unmoved(10, 10), true},
        {Corners({{0, 0, 0, 0}, {0, 10, 0, 0}, {10, 10, 0, 0}, {10, 0, 0, 0}}), true}, // other winding
        {Corners({{0, 0, 0, 0}, {5, 0, 0, 0}, {10, 0, 0, 0}, {5, 8, 0, 0}}), true},    // a straight corner
        {Corners({{0, 0, 0, 0}, {10, 0, 0, 0}, {3, 3, 0, 0}, {0, 10, 0, 0}}), false},  // concave
        {Corners({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 2, 0, 0}, {3, 3, 0, 0}}), false},    // one line
        {Corners({{0, 0, 0, 0}, {10, 0, 0, 0}, {5, 5, 0, 0}}), false},                 // not four corners
    };
    for (const auto& c : cases) EXPECT_EQ(CFreeTextureTransform2::IsConvex(&c.q), c.convex);
}

TEST(FreeTransform, PerspectiveCentreOfATrapezoidIsTheCrossingOfItsDiagonals) {
    // Top and bottom are parallel (the direction rule), the sides meet (a crossing).
    const CTexMapVertex trapezoid =
        Corners({{0, 0, 0, 0}, {100, 0, 64, 0}, {80, 50, 64, 64}, {20, 50, 0, 64}});
    // Depth 6 halves each side six times: 64 cells, hence 65 points a side, stored row by row. The
    // diagonals y = 0.625 x and its mirror image about x = 50 cross at (50, 31.25).
    CFreeTextureTransform2 perspective{6};
    std::vector<CVector2<double>> dst, src;
    ASSERT_TRUE(perspective.Subdivide(&trapezoid, dst, src));
    ASSERT_EQ(dst.size(), 65u * 65u);
    const size_t centre = 32 * 65 + 32;
    EXPECT_NEAR(dst[centre].x, 50, 1e-9);
    EXPECT_NEAR(dst[centre].y, 31.25, 1e-9); // not halfway down: the near half is larger
    EXPECT_EQ(src[centre], CVector2<double>(32, 32));
    EXPECT_EQ(dst[64 * 65 + 64], CVector2<double>(80, 50));
    // Deeper than the limit is refused rather than allocated.
    EXPECT_FALSE(
        CFreeTextureTransform2{CFreeTextureTransform2::kMaxDepth + 1}.Subdivide(&trapezoid, dst, src));
}

TEST(FreeTransform, NearlyVerticalLinesBecomeVertical) {
    // The first end moves onto the second, so x1 takes the value of x2, and both lines are changed
    // in place. In the second pair the upward line moves to 10.0001 and the horizontal one keeps
    // its x1.
    CLine a(10.0001, 0, 10, 100), b(10.5, 0, 10, 100);
    CFreeTextureTransform2::AvoidCollapse(a, b);
    EXPECT_EQ(a.x1, 10);                                 // 0.00006 degrees off
    EXPECT_EQ(b.x1, 10.5);                               // 0.29 degrees off
    CLine c(10, 100, 10.0001, 0), d(0, 0, 100, 0.00001); // upward, and horizontal
    CFreeTextureTransform2::AvoidCollapse(c, d);
    EXPECT_EQ(c.x1, 10.0001);
    EXPECT_EQ(d.x1, 0);
}

TEST(FreeTransform, PreviewMembersDrawIntoAPlainImage) {
    CImageTile1 src;
    ASSERT_TRUE(src.Resize(40, 40));
    src.PixelSet(5, 7, Bpp1(1));
    CImage32 view(40, 40);
    view.Fill(TBpp32{});
    CTexmapInfo info;
    // A 1-bit source holds no colour of its own, so its set pixels are drawn in this one and its
    // clear pixels leave the view untouched.
    info.color = Bpp32(0xff3060a0);
    const CTexMapVertex corners = Unmoved(40, 40);
    CFreeTextureTransform{4}.Blt(&view, &src, &corners, &info);
    EXPECT_EQ(view.PixelGet(5, 7), Bpp32(0xff3060a0));
    EXPECT_EQ(view.PixelGet(6, 7).a, 0);
}

TEST(FreeTransform, LayersWiderThan32767Pixels) {
    // One cell across the whole row: source positions pass 2^31 in 16.16 beyond x = 32767.
    CImageTile8 src, dst;
    ASSERT_TRUE(src.Resize(40000, 2));
    ASSERT_TRUE(dst.Resize(40000, 2));
    // Each third pixel gets a value from 1 to 250 with blank pixels between, so even a shift by
    // one pixel shows. The range starts below 32767 to cover both sides of the limit.
    for (int x = 32000; x < 40000; x += 3) src.PixelSet(x, 1, Bpp8(uint8_t(x % 250 + 1)));
    const CTexMapVertex corners = Unmoved(40000, 2);
    CTexmapInfo info;
    CFreeTextureTransform{1}.Blt(&dst, &src, &corners, &info);
    for (int x = 32000; x < 40000; ++x) ASSERT_EQ(dst.PixelGet(x, 1).v, src.PixelGet(x, 1).v) << x;
}

// Perspective and bilinear distortions agree with ImageMagick's -distort on a checker of
// 16-pixel squares, up to the pixels along square edges and along the outline.
TEST(FreeTransform, MatchesImageMagickDistort) {
    CImageTile32 src;
    test::PaintChecker(src, 128, 128, 16);
    const CTexMapVertex corners =
        Corners({{10, 20, 0, 0}, {230, 5, 128, 0}, {250, 240, 128, 128}, {0, 200, 0, 128}});
    // The same four pairs as corners, but with the source point first and the destination second;
    // the two lists must be changed together.
    const std::string points = "0,0 10,20  128,0 230,5  128,128 250,240  0,128 0,200";
    CTexmapInfo info;
    for (const char* method : {"Perspective", "BilinearForward"}) {
        CImage32 reference;
        ASSERT_TRUE(test::ImageMagickDistort(src, method, points, 256, 256, reference)) << method;
        CImageTile32 ours;
        ASSERT_TRUE(ours.Resize(256, 256));
        if (std::string(method) == "Perspective")
            ASSERT_TRUE(CFreeTextureTransform2{6}.Blt(&ours, &src, &corners, &info));
        else
            CFreeTextureTransform{50}.Blt(&ours, &src, &corners, &info);
        const test::Agreement a = test::Compare(ours, reference);
        // The quad covers 48700 pixels, so the minimum guards against a comparison of nearly empty
        // images. The two limits below scale with the overlap: at 40000 shared pixels, fewer than
        // 400 may differ in coverage and fewer than 800 in colour.
        EXPECT_GT(a.bothDrawn, 35000) << method;
        EXPECT_LT(a.coverageDiffers, a.bothDrawn / 100) << method;
        EXPECT_LT(a.colourDiffers, a.bothDrawn / 50) << method;
    }
}

} // namespace
} // namespace kiln
