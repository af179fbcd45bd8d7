/*
 * Checks the grow and shrink passes on 8-bit and 1-bit tiled masks, and the grow on plain images,
 * against hand-worked positions and slow reference answers. Operations run in place on copies, so
 * the source stays available for the expected result. Plain compares pixels, while CellState
 * compares which cells own a tile, since equal pixels can be stored either way. The thread switch
 * and the stop flag are state outside the images, which the tests set and restore themselves.
 */
#include "core/base/parallel.h"
#include "core/geometry/mask_grow.h"
#include "core/geometry/mask_shrink.h"

#include "base/fake_tick.h"
#include "geometry/mask_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kiln {
namespace {

using test::CellState;
using test::MakeMask;
using test::Plain;
using test::TPlainMask;
using test::TRule;

template <MaskTile T> int CountSet(const T& img) {
    int n = 0;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) n += MaskValue(img, x, y) != 0;
    return n;
}

// Square grow in place as every caller writes it.
template <MaskTile T> void GrowSquare(T& img, int r) {
    // The maximum over a square is the maximum down a column of the row maxima, so two line passes
    // are enough. The row pass writes to a separate image; the column pass then overwrites the
    // source, which is no longer needed.
    T temp;
    ExtendX(&img, &temp, r, nullptr);
    ExtendY(&temp, &img, r, nullptr);
}

// holdBorder decides how pixels outside the image count: the plain passes read them as empty, so
// ink is eaten from the border inwards, while the passes ending in 2 read them as full.
template <MaskTile T> void ShrinkSquare(T& img, int r, bool holdBorder) {
    T temp;
    if (holdBorder) {
        ShrinkX2(&img, &temp, r, nullptr);
        ShrinkY2(&temp, &img, r, nullptr);
    } else {
        ShrinkX(&img, &temp, r, nullptr);
        ShrinkY(&temp, &img, r, nullptr);
    }
}

template <class T> class MaskMorphologyTest : public ::testing::Test {
protected:
    // The thread switch outlives a single test, so it is turned back on here even if a test ends
    // while it is off.
    void TearDown() override { NSetMultiThread(true); }
};
using MaskTypes = ::testing::Types<CImageTile8, CImageTile1>;
TYPED_TEST_SUITE(MaskMorphologyTest, MaskTypes);

TYPED_TEST(MaskMorphologyTest, OnePixelGrowsIntoSquareCrossAndDisc) {
    using T = TypeParam;
    auto onePixel = [](T& img) {
        img.Resize(300, 200);
        img.PixelSet(140, 60, MaskPixel<T>(MaskFull<T>));
    };
    T square, cross, disc;
    onePixel(square);
    onePixel(cross);
    onePixel(disc);
    GrowSquare(square, 2);
    ExtendXY(&cross, 2, nullptr);
    EXPECT_TRUE(ExtendRound(&disc, 2, nullptr));
    // Radius 2 gives a square of 5 x 5 = 25 pixels, a cross of four arms of 2 plus the centre, 9,
    // and disc rows of 1 + 3 + 5 + 3 + 1 = 13.
    EXPECT_EQ(CountSet(square), 25);
    EXPECT_EQ(CountSet(cross), 9);
    EXPECT_EQ(CountSet(disc), 13);
    // Disc rows of half-width 0, 1, 2, 1, 0.
    const int halfWidth[] = {0, 1, 2, 1, 0};
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            EXPECT_EQ(MaskValue(disc, 140 + dx, 60 + dy) != 0, std::abs(dx) <= halfWidth[dy + 2])
                << dx << "," << dy;
}

// At radius 1, dx^2 + dy^2 <= 1 admits only the centre and its four direct neighbours, which is
// exactly the cross.
TYPED_TEST(MaskMorphologyTest, RadiusOneDiscIsTheCrossAndRadiusZeroChangesNothing) {
    using T = TypeParam;
    T src, disc, cross;
    MakeMask(src, 300, 260);
    disc.Copy(src);
    cross.Copy(src);
    ExtendRound(&disc, 1, nullptr);
    ExtendXY(&cross, 1, nullptr);
    EXPECT_EQ(Plain(disc), Plain(cross));

    const TPlainMask before = Plain(src);
    for (const std::function<void(T&)>& op : std::vector<std::function<void(T&)>>{
             [](T& m) { GrowSquare(m, 0); }, [](T& m) { ExtendXY(&m, 0, nullptr); },
             [](T& m) { ExtendRound(&m, 0, nullptr); }, [](T& m) { ShrinkSquare(m, 0, false); },
             [](T& m) { ShrinkSquare(m, 0, true); }, [](T& m) { _ShrinkRound(&m, 0, 1, nullptr); }}) {
        T img;
        img.Copy(src);
        op(img);
        EXPECT_EQ(Plain(img), before);
    }
}

// Every shape and radius against the reference, run serially and on the worker pool: the
// parallel run must match the serial one bit for bit, tiles included.
TYPED_TEST(MaskMorphologyTest, ParallelEqualsSerialAndTheReference) {
    using T = TypeParam;
    const int full = MaskFull<T>;
    // The second number is what a pixel outside the image reads as: -1 leaves it out of the
    // maximum, 0 lets the border erode, and the full value holds it.
    const TRule grow{true, -1}, shrink{false, 0}, holdBorder{false, full};
    struct Op {
        const char* name;
        std::function<void(T&, int)> run;
        std::function<TPlainMask(const TPlainMask&, int)> reference;
        std::vector<int> radii;
    };
    // Radii around the tile side, where the reach of a pass grows by a tile; the disc pass costs
    // more per pixel, so the disc shapes take fewer of the large ones.
    const std::vector<int> axisRadii{1, 2, 7, 127, 128, 129, 300};
    const std::vector<int> discRadii{1, 2, 7, 40, 129};
    const std::vector<Op> ops{
        {"grow square", [](T& m, int r) { GrowSquare(m, r); },
         [&](const TPlainMask& p, int r) { return test::SquareReference(p, r, grow); }, axisRadii},
        {"grow cross", [](T& m, int r) { ExtendXY(&m, r, nullptr); },
         [&](const TPlainMask& p, int r) { return test::CrossReference(p, r, grow); }, axisRadii},
        {"grow disc", [](T& m, int r) { ExtendRound(&m, r, nullptr); },
         [&](const TPlainMask& p, int r) { return test::DiscReference(p, r, grow); }, discRadii},
        {"shrink square", [](T& m, int r) { ShrinkSquare(m, r, false); },
         [&](const TPlainMask& p, int r) { return test::SquareReference(p, r, shrink); }, axisRadii},
        {"shrink square, border held", [](T& m, int r) { ShrinkSquare(m, r, true); },
         [&](const TPlainMask& p, int r) { return test::SquareReference(p, r, holdBorder); }, axisRadii},
        {"shrink disc", [](T& m, int r) { _ShrinkRound(&m, r, 1, nullptr); },
         [&](const TPlainMask& p, int r) { return test::DiscReference(p, r, shrink); }, discRadii},
    };
    T src;
    MakeMask(src, 300, 260);
    const TPlainMask plainSrc = Plain(src);
    for (const Op& op : ops) {
        for (int r : op.radii) {
            SCOPED_TRACE(std::string(op.name) + ", radius " + std::to_string(r));
            T serial, parallel;
            serial.Copy(src);
            parallel.Copy(src);
            NSetMultiThread(false);
            op.run(serial, r);
            NSetMultiThread(true);
            op.run(parallel, r);
            const TPlainMask result = Plain(parallel);
            EXPECT_TRUE(Plain(serial) == result);
            // Matching pixels do not prove matching storage: a uniform cell may be flat or own a
            // tile, and both runs have to choose alike.
            EXPECT_EQ(CellState(serial), CellState(parallel));
            EXPECT_TRUE(op.reference(plainSrc, r) == result);
        }
    }
}

TEST(MaskGrowTest, ValuesSpreadUnchangedAndShrinkTakesTheSmallest) {
    CImageTile8 img;
    img.Resize(200, 100);
    img.PixelSet(50, 50, Bpp8(200));
    img.PixelSet(53, 50, Bpp8(100));
    GrowSquare(img, 3);
    EXPECT_EQ(MaskValue(img, 53, 50), 200);
    EXPECT_EQ(MaskValue(img, 56, 50), 100); // reaches only the 100
    EXPECT_EQ(MaskValue(img, 57, 50), 0);

    CImageTile8 partial;
    partial.Resize(200, 100);
    CFillInfo<TBpp8> fill{FillCopy, 255, Bpp8(180)};
    partial.Fill(&fill, 20, 20, 100, 50);
    partial.PixelSet(60, 40, Bpp8(90));
    ShrinkSquare(partial, 2, false);
    // The filled rectangle starts at x = 20. At x = 62 the window still includes the 90 at x = 60;
    // at 63 it begins at 61 and misses it; at 21 it reaches 19, outside the rectangle, so the
    // result is 0.
    EXPECT_EQ(MaskValue(partial, 62, 42), 90);
    EXPECT_EQ(MaskValue(partial, 63, 42), 180);
    EXPECT_EQ(MaskValue(partial, 21, 40), 0);
}

TEST(MaskGrowTest, RadiusPastFourTilesStillReachesEveryPixel) {
    CImageTile1 img;
    img.Resize(1400, 10);
    img.PixelSet(0, 5, Bpp1(1));
    GrowSquare(img, 600);
    for (int x : {0, 599, 600}) EXPECT_EQ(MaskValue(img, x, 0), 1) << x;
    EXPECT_EQ(MaskValue(img, 601, 9), 0);

    CImageTile8 full;
    full.Resize(1400, 10);
    full.Fill(Bpp8(255));
    CImageTile8 temp;
    ShrinkX(&full, &temp, 600, nullptr);
    // A pixel stays full only if x - 600 and x + 600 both lie within 0 to 1399, which leaves 600
    // to 799.
    for (int x : {599, 600, 799, 800}) EXPECT_EQ(MaskValue(temp, x, 3), x >= 600 && x <= 799 ? 255 : 0) << x;
}

TEST(MaskGrowTest, EmptyImageMakesNoTilesAndFullRowsStayFlat) {
    CImageTile8 empty, out;
    empty.Resize(500, 300);
    ExtendX(&empty, &out, 20, nullptr);
    // 500 x 300 pixels take 4 x 3 cells of side 128. A 0 means flat and empty; a cell owning a
    // tile would read -1.
    EXPECT_EQ(CellState(out), std::vector<int>(12, 0));

    CImageTile8 rows;
    rows.Resize(512, 300);
    // Fills the second row of cells and lets Optimize make them flat. A pass along x never mixes
    // pixel rows, so the cells above and below must stay empty.
    for (int c = 0; c < 4; ++c) {
        rows.TileAlloc(c, 1);
        rows.Tile(c, 1)->Fill(Bpp8(255));
        rows.Optimize(c, 1);
    }
    ExtendX(&rows, &out, 20, nullptr);
    EXPECT_EQ(CellState(out), (std::vector<int>{0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0}));
}

TYPED_TEST(MaskMorphologyTest, FullImageShrinksByAFrameUnlessTheBorderHolds) {
    using T = TypeParam;
    const int full = MaskFull<T>, r = 5, w = 300, h = 200;
    auto fullImage = [&](T& img) {
        img.Resize(w, h);
        img.Fill(MaskPixel<T>(full));
    };
    T square, held, disc;
    fullImage(square);
    fullImage(held);
    fullImage(disc);
    ShrinkSquare(square, r, false);
    ShrinkSquare(held, r, true);
    EXPECT_TRUE(_ShrinkRound(&disc, r, 1, nullptr));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The disc loses the same frame as the square: it reaches r pixels straight along each
            // axis and nowhere further, so x = 4 touches the outside and x = 5 does not.
            const bool inFrame = x < r || y < r || x >= w - r || y >= h - r;
            ASSERT_EQ(MaskValue(square, x, y), inFrame ? 0 : full) << x << "," << y;
            ASSERT_EQ(MaskValue(held, x, y), full) << x << "," << y;
            ASSERT_EQ(MaskValue(disc, x, y), inFrame ? 0 : full) << x << "," << y;
        }
}

// The callback is passed as a plain function pointer and cannot capture, so it reports through
// this flag, which the test clears before each run.
bool g_stopCalled = false;
bool StopAtOnce(CProgressCallbackInfo) {
    g_stopCalled = true;
    return false;
}

TYPED_TEST(MaskMorphologyTest, CancelAtTheFirstReportLeavesTheImageUnchanged) {
    using T = TypeParam;
    CFakeTick clock(1000, 100); // every report passes the throttle
    T src;
    MakeMask(src, 300, 260);
    const TPlainMask before = Plain(src);
    const std::vector<int> cells = CellState(src);
    for (bool grow : {true, false}) {
        SCOPED_TRACE(grow ? "grow" : "shrink");
        T img;
        img.Copy(src);
        g_stopCalled = false;
        EXPECT_FALSE(grow ? ExtendRound(&img, 9, &StopAtOnce) : _ShrinkRound(&img, 9, 1, &StopAtOnce));
        EXPECT_TRUE(g_stopCalled);
        // A cancelled run may not leave partial results, so both the pixels and the storage of the
        // cells have to equal the source.
        EXPECT_TRUE(Plain(img) == before);
        EXPECT_EQ(CellState(img), cells);
    }
}

TEST(MaskGrowTest, PlainImageFormsGrowInPlace) {
    CImage8 img(200, 150);
    img.Fill(Bpp8(0));
    img.PixelSet(100, 70, Bpp8(255));
    // Copied before Extend runs, because Extend changes img itself.
    CImage8 disc(img);
    Extend(&img, 2);
    ExtendRound(&disc, 2);
    int square = 0, round = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            square += img.PixelGet(x, y).v == 255;
            round += disc.PixelGet(x, y).v == 255;
        }
    EXPECT_EQ(square, 25);
    EXPECT_EQ(round, 13);
    // This corner is in the square but not in the disc, as 2^2 + 2^2 = 8 exceeds 2^2.
    EXPECT_EQ(img.PixelGet(102, 72).v, 255);
}

} // namespace
} // namespace kiln
