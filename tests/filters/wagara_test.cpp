// The Japanese pattern tiles: their sizes and the geometry that makes them join, checked by
// probing pixels, and the seventeen tiles at size 64, black on white, kept in tests/data/wagara
// beside a 3 x 3 repeat made by ImageMagick's tile: for a person to judge the seams. The kept
// tiles must come out byte for byte; KILN_WRITE_WAGARA_TILES=1 rewrites them (and their
// repeats) after an intended change.
#include "core/filters/wagara.h"
#include "core/image/png_save.h"

#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;

// kClear shares its zero colour channels with kInk and differs from it in alpha alone, so a test
// that tells gaps from motif on a clear background has to look at alpha, not at the colour.
constexpr TBpp32 kInk{0, 0, 0, 255}, kPaper{255, 255, 255, 255}, kClear{0, 0, 0, 0};

using TGenerate = std::function<void(CImage32&, int s, TBpp32 fg, TBpp32 bg, bool aa)>;

// The name does double duty: it labels failures and forms the names of the kept pictures, so
// "uroko" is compared with uroko_64.png and uroko_64_3x3.png. Renaming a row therefore means
// renaming its files as well.
struct TGenerator {
    const char* name;
    TGenerate draw;
};

// Tests that loop over this table call each row with the same five arguments. The lambdas adapt
// generators whose parameters differ: they fix the variant flag or the density at 50, or drop aa
// where the generator takes none. A new row is picked up by all those loops and needs its two kept
// pictures.
const TGenerator kGenerators[] = {
    {"seigaiha", CWagara::Seigaiha},
    {"hishiseigaiha", CWagara::HishiSeigaiha},
    {"sippou", CWagara::Sippou},
    {"sippou2", CWagara::Sippou2},
    {"sangi", CWagara::Sangi},
    {"yagasuri",
     [](CImage32& i, int s, TBpp32 f, TBpp32 b, bool aa) { CWagara::Yagasuri(i, s, f, b, false, aa); }},
    {"yagasuri2",
     [](CImage32& i, int s, TBpp32 f, TBpp32 b, bool aa) { CWagara::Yagasuri(i, s, f, b, true, aa); }},
    {"uroko", CWagara::Uroko},
    {"chidori", CWagara::Chidori},
    {"mizutama",
     [](CImage32& i, int s, TBpp32 f, TBpp32 b, bool aa) { CWagara::Mizutama(i, s, f, b, 50, aa); }},
    {"suribitta", CWagara::Suribitta},
    {"kikkou", CWagara::Kikkou},
    {"ichimatsu", [](CImage32& i, int s, TBpp32 f, TBpp32 b, bool) { CWagara::Ichimatsu(i, s, f, b); }},
    {"asanoha", CWagara::Asanoha},
    {"tatewaku", CWagara::Tatewaku},
    {"hundou", CWagara::Hundou},
    {"sayagata", CWagara::Sayagata},
    {"higaki", CWagara::Higaki},
};

// Ink of a pixel drawn black on white: 0 paper .. 1 full ink.
double InkAt(const CImage32& image, int x, int y) {
    // Reads the red channel alone, which is enough for greys between kInk and kPaper. Alpha is
    // ignored, so a kClear pixel would count as full ink; use this on opaque black-on-white
    // pictures only.
    return (255 - image.PixelGet(x, y).r) / 255.0;
}

// Both x0 and x1 are included, so 0 to 63 covers 64 pixels. Because partly covered pixels add
// their fraction, the sum is the width of the ink along the row, even where an edge falls inside a
// pixel.
double RowInk(const CImage32& image, int y, int x0, int x1) {
    double sum = 0;
    for (int x = x0; x <= x1; ++x) sum += InkAt(image, x, y);
    return sum;
}

// The ink-weighted mean of the pixel centres of row y between x0 and x1.
double RowCentre(const CImage32& image, int y, int x0, int x1) {
    // Ink on pixels 40 and 41 alone gives (40.5 + 41.5) / 2 = 41, the border between them. A row
    // without ink divides 0 by 0; the NaN then fails EXPECT_NEAR instead of passing unnoticed.
    double sum = 0, moment = 0;
    for (int x = x0; x <= x1; ++x) {
        sum += InkAt(image, x, y);
        moment += InkAt(image, x, y) * (x + 0.5);
    }
    return moment / sum;
}

// A pixel to look at and the ink expected there, on InkAt's scale of 0 to 1.
struct TProbe {
    int x, y;
    double ink;
};

// Tolerance 0 suits pixels that are wholly paper or ink, as these give exactly 0.0 and 1.0.
// Smoothed edges are stored in 255 steps, so they need some slack: 0.9375 can come no closer than
// 239 / 255 = 0.9373.
void ExpectProbes(const CImage32& image, const std::vector<TProbe>& probes, double tolerance) {
    for (const TProbe& p : probes)
        EXPECT_NEAR(InkAt(image, p.x, p.y), p.ink, tolerance) << "at (" << p.x << ", " << p.y << ")";
}

TEST(Wagara, TilesHaveTheirSizesAndGeometry) {
    // Each case draws one tile, gives the size it must have and may add a check of its pixels. A
    // null check means that only the size is tested.
    struct Case {
        const char* what;
        std::function<void(CImage32&)> draw;
        int width, height;
        std::function<void(const CImage32&)> check;
    } const cases[] = {
        {"seigaiha 32", [](CImage32& i) { CWagara::Seigaiha(i, 32, kInk, kPaper, true); }, 64, 32, nullptr},
        {"seigaiha 33, lower fans centred at y 32",
         [](CImage32& i) { CWagara::Seigaiha(i, 33, kInk, kPaper, false); }, 66, 33,
         [](const CImage32& i) {
             // Up column 0 from the left lower fan's centre: background disc of radius 5.5, then ink.
             ExpectProbes(i, {{0, 31, 0}, {0, 27, 0}, {0, 25, 1}, {0, 21, 1}, {65, 27, 0}, {65, 25, 1}}, 0);
         }},
        {"sangi 64 with aa: whole-pixel bars", [](CImage32& i) { CWagara::Sangi(i, 64, kInk, kPaper, true); },
         128, 128,
         [](const CImage32& i) {
             // The rows listed are the first and last of each bar: bars 8 thick start every 16
             // rows from 4. Each runs from x 4 through 59, which is 56 pixels.
             for (const int y : {4, 11, 20, 27, 36, 43, 52, 59}) EXPECT_EQ(RowInk(i, y, 0, 63), 56) << y;
             // Rows just outside the bars must be empty; together with the rows above this pins
             // both edges of a bar, not merely its middle.
             for (const int y : {3, 12, 19, 28, 60}) EXPECT_EQ(RowInk(i, y, 0, 63), 0) << y;
             ExpectProbes(i, {{3, 4, 0}, {4, 4, 1}, {59, 4, 1}, {60, 4, 0}}, 0);
             // The vertical bars to the right, and the horizontal ones again below them.
             ExpectProbes(i, {{64 + 4, 3, 0}, {64 + 4, 4, 1}, {64 + 11, 59, 1}, {64 + 12, 30, 0}}, 0);
             // Row 20 of the lower right quarter lies in a horizontal bar, as row 20 of the upper
             // left quarter does: the two directions alternate like a chessboard.
             EXPECT_EQ(RowInk(i, 64 + 20, 64, 127), 56);
         }},
        {"sangi 65 with aa: fractional bars", [](CImage32& i) { CWagara::Sangi(i, 65, kInk, kPaper, true); },
         130, 130,
         [](const CImage32& i) {
             // A bar runs from 65 / 16 = 4.0625 to 60.9375. Pixels 4 and 60 are each covered by
             // 0.9375 and the 55 between them fully, so the sum is 55 + 1.875 = 56.875. Row 8 lies
             // well inside the bar's thickness, so only the ends are partial.
             EXPECT_NEAR(RowInk(i, 8, 0, 64), 56.875, 0.02);
             ExpectProbes(i, {{3, 8, 0}, {4, 8, 0.9375}, {60, 8, 0.9375}, {61, 8, 0}}, 0.01);
             // A vertical bar across a row: x and y exchanged, 8.125 wide from 65 + 4.0625.
             EXPECT_NEAR(RowInk(i, 30, 65, 65 + 15), 8.125, 0.02);
             // The bar starts 0.0625 into this pixel, which leaves 0.9375 of it covered.
             EXPECT_NEAR(InkAt(i, 65 + 4, 30), 0.9375, 0.01);
         }},
        {"sangi 65 without aa: whole pixels", [](CImage32& i) { CWagara::Sangi(i, 65, kInk, kPaper, false); },
         130, 130,
         [](const CImage32& i) {
             // Unsmoothed, the same bar takes pixels 4 through 60, those whose centres lie between
             // 4.0625 and 60.9375, hence 57. Down the column the bar ends at 12.1875, so row 11 is
             // ink and row 12, with its centre at 12.5, is paper.
             EXPECT_EQ(RowInk(i, 8, 0, 64), 57);
             ExpectProbes(
                 i, {{3, 8, 0}, {4, 8, 1}, {60, 8, 1}, {61, 8, 0}, {30, 3, 0}, {30, 11, 1}, {30, 12, 0}}, 0);
         }},
        {"yagasuri 32", [](CImage32& i) { CWagara::Yagasuri(i, 32, kInk, kPaper, false, true); }, 140, 192,
         nullptr},
        {"yagasuri 32 variant", [](CImage32& i) { CWagara::Yagasuri(i, 32, kInk, kPaper, true, true); }, 140,
         256, nullptr},
        {"uroko 65, apex at x 32", [](CImage32& i) { CWagara::Uroko(i, 65, kInk, kPaper, false); }, 65, 112,
         [](const CImage32& i) {
             // The probes are symmetric about x 32, the border between pixels 31 and 32. An apex
             // at 65 / 2 = 32.5 would be symmetric about the middle of pixel 32, so pixels 31 and
             // 33 would have to match.
             ExpectProbes(i, {{30, 2, 0}, {31, 2, 1}, {32, 2, 1}, {33, 2, 0}}, 0);
         }},
        {"hishiseigaiha 64", [](CImage32& i) { CWagara::HishiSeigaiha(i, 64, kInk, kPaper, true); }, 128, 64,
         [](const CImage32& i) {
             // The upper-left corner segments of slope 1/2 from (16, 24), (32, 16), (48, 8): a
             // row crosses each over sqrt(5) x 4.2667 pixels.
             for (const auto& [y, x0, x1, centre] : std::vector<std::tuple<int, int, int, double>>{
                      {4, 28, 48, 41}, {4, 0, 20, 9}, {12, 15, 32, 25}}) {
                 // A line of slope 1/2 meets a row at an angle whose sine is 1 / sqrt(5), so a
                 // stroke 64 / 15 = 4.2667 thick measures about 9.54 along the row. Each x range
                 // is chosen to hold one stroke only.
                 EXPECT_NEAR(RowInk(i, y, x0, x1), std::sqrt(5.0) * 64 / 15, 0.1) << y << " " << x0;
                 // The centre follows from the slope: row 4 has its middle at y 4.5, which is 3.5
                 // above (48, 8), so the stroke lies 7 to the left, at 41. From (32, 16) it is
                 // 11.5 up and 23 left, at 9.
                 EXPECT_NEAR(RowCentre(i, y, x0, x1), centre, 0.1) << y << " " << x0;
             }
         }},
        {"kikkou 32", [](CImage32& i) { CWagara::Kikkou(i, 32, kInk, kPaper, true); }, 110, 192,
         [](const CImage32& i) {
             // Row 10: the corner inner hexagons' sides at x 38 and 110 - 38 (6 wide), the wall at 55
             // (18 wide).
             ExpectProbes(i,
                          {{34, 10, 0},
                           {35, 10, 1},
                           {40, 10, 1},
                           {41, 10, 0},
                           {45, 10, 0},
                           {46, 10, 1},
                           {63, 10, 1},
                           {64, 10, 0},
                           {68, 10, 0},
                           {69, 10, 1},
                           {74, 10, 1},
                           {75, 10, 0}},
                          0);
         }},
        {"kikkou 33", [](CImage32& i) { CWagara::Kikkou(i, 33, kInk, kPaper, true); }, 114, 198, nullptr},
        {"asanoha 64", [](CImage32& i) { CWagara::Asanoha(i, 64, kInk, kPaper, true); }, 221, 128, nullptr},
        {"asanoha 65", [](CImage32& i) { CWagara::Asanoha(i, 65, kInk, kPaper, true); }, 225, 130, nullptr},
        {"tatewaku 64 with aa", [](CImage32& i) { CWagara::Tatewaku(i, 64, kInk, kPaper, true); }, 64, 160,
         [](const CImage32& i) {
             // Spans 21.1429..29.1429 and 34.8571..42.8571.
             ExpectProbes(i,
                          {{20, 0, 0},
                           {21, 0, 0.857},
                           {25, 0, 1},
                           {29, 0, 0.143},
                           {30, 0, 0},
                           {34, 0, 0.143},
                           {42, 0, 0.857},
                           {43, 0, 0}},
                          0.01);
         }},
        {"tatewaku 64 without aa", [](CImage32& i) { CWagara::Tatewaku(i, 64, kInk, kPaper, false); }, 64,
         160,
         [](const CImage32& i) {
             // Nine pixels for each span, 21 through 29 and 34 through 42, although a span is 8
             // wide: the pixels holding its two ends both count in full. This differs from the
             // unsmoothed sangi bars, where the pixel centre decides.
             EXPECT_EQ(RowInk(i, 0, 0, 63), 18);
             ExpectProbes(
                 i, {{20, 0, 0}, {21, 0, 1}, {29, 0, 1}, {30, 0, 0}, {33, 0, 0}, {34, 0, 1}, {42, 0, 1}}, 0);
         }},
        {"higaki 64", [](CImage32& i) { CWagara::Higaki(i, 64, kInk, kPaper, true); }, 134, 64, nullptr},
        {"sayagata 64", [](CImage32& i) { CWagara::Sayagata(i, 64, kInk, kPaper, true); }, 139, 160, nullptr},
    };
    // The sizes are asserted before the check runs because the probes use fixed coordinates that a
    // smaller image might not have. A failed assertion leaves the whole test, so later cases are
    // then not run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CImage32 image;
        c.draw(image);
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        if (c.check) c.check(image);
    }
}

TEST(Wagara, EveryGeneratorOverwritesTheWholeImage) {
    const TBpp32 fg{10, 20, 30, 255}, bg{200, 150, 100, 255};
    for (const TGenerator& g : kGenerators)
        for (const bool aa : {false, true}) {
            SCOPED_TRACE(std::string(g.name) + (aa ? " aa" : ""));
            CImage32 fresh, used;
            g.draw(fresh, 40, fg, bg, aa);
            // Starting larger than the tile and filled with a colour the generators are not given,
            // this image shows up both a size that was not reset and a pixel that was not written.
            ASSERT_TRUE(used.Resize(300, 500));
            used.Fill(TBpp32{1, 2, 3, 4});
            g.draw(used, 40, fg, bg, aa);
            EXPECT_TRUE(used.IsSame(fresh));
        }
}

// The tile on opaque paper tells what each pixel of the clear one should be: paper must become
// alpha 0, full ink must stay exactly ink, and a grey between them must have an alpha from 1 to
// 254.
TEST(Wagara, TransparentBackgroundLeavesTheGapsClear) {
    for (const TGenerator& g : kGenerators) {
        SCOPED_TRACE(g.name);
        CImage32 opaque, clear;
        g.draw(opaque, 48, kInk, kPaper, true);
        g.draw(clear, 48, kInk, kClear, true);
        ASSERT_EQ(clear.width, opaque.width);
        ASSERT_EQ(clear.height, opaque.height);
        int gaps = 0, motif = 0, wrong = 0;
        for (int y = 0; y < opaque.height; ++y)
            for (int x = 0; x < opaque.width; ++x) {
                const TBpp32 o = opaque.PixelGet(x, y), c = clear.PixelGet(x, y);
                if (o == kPaper) {
                    ++gaps;
                    // Only alpha is compared in a gap, so the colour stored under a fully clear
                    // pixel is left free.
                    wrong += c.a != 0;
                } else if (o == kInk) {
                    ++motif;
                    wrong += c != kInk;
                } else {
                    // An edge: the ink's coverage becomes the alpha.
                    wrong += c.a == 0 || c.a == 255;
                }
            }
        // Without a gap and a motif pixel in each tile, the count of wrong pixels could be 0
        // without having tested anything.
        EXPECT_GT(gaps, 0);
        EXPECT_GT(motif, 0);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Wagara, HundouIsCutConcaveTowardTheUpperLeftAndLowerRight) {
    CImage32 image;
    // Smoothing is off so that each probe is plain ink or paper. The cut meets the diagonal at 32
    // / sqrt(2) = 22.6: pixel 20 is outside and 24 inside, mirrored by 43 and 39. On the rising
    // diagonal (11, 52) is 29 from the centre, within the radius of 32, and (8, 55) is 33.2 away.
    CWagara::Hundou(image, 64, kInk, kPaper, false);
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 64);
    // Along the falling diagonal the weight ends 32 from the corners (22.6, 22.6), well inside
    // the round outline (9.4, 9.4); along the rising one the round outline stays.
    ExpectProbes(image,
                 {{32, 32, 1},
                  {12, 12, 0},
                  {20, 20, 0},
                  {24, 24, 1},
                  {51, 51, 0},
                  {43, 43, 0},
                  {39, 39, 1},
                  {11, 52, 1},
                  {52, 11, 1},
                  {8, 55, 0},
                  {55, 8, 0}},
                 0);
}

TEST(Wagara, MizutamaDensityIsClampedTo5Through100) {
    // The dot radius is size x density / 200, so at size 200 the radius in pixels equals the
    // clamped density.
    auto dots = [](int density) {
        CImage32 image;
        CWagara::Mizutama(image, 200, kInk, kPaper, density, false);
        return image;
    };
    const CImage32 five = dots(5);
    for (const int density : {-3, 0, 4}) EXPECT_TRUE(dots(density).IsSame(five)) << density;
    EXPECT_TRUE(dots(150).IsSame(dots(100)));
    // Density 5 on 200: dots of radius 5; 100: radius 100, the centre dot spans the tile.
    EXPECT_EQ(RowInk(five, 100, 0, 199), 10);
    // Besides the centre dot, a quarter dot sits in the corner: pixel (0, 4) has its centre 4.5
    // from the corner and is ink, (0, 5) is 5.5 away and is paper. These quarters become whole
    // dots when tiles join.
    ExpectProbes(five, {{94, 100, 0}, {95, 100, 1}, {104, 100, 1}, {105, 100, 0}, {0, 4, 1}, {0, 5, 0}}, 0);
    const CImage32 full = dots(100);
    EXPECT_EQ(RowInk(full, 100, 0, 199), 200);
    // At radius 100 the centre dot reaches all four sides and overlaps the corner dots, so points
    // beside the edges and at the corner are ink as well.
    ExpectProbes(full, {{100, 1, 1}, {1, 100, 1}, {0, 99, 1}, {50, 50, 1}, {199, 199, 1}}, 0);
}

TEST(Wagara, FanRingsAlternateOutwardFromABackgroundCentre) {
    const TBpp32 a{0, 0, 255, 255}, b{255, 0, 0, 255};
    CImage32 image(120, 120);
    image.Fill(kClear);
    CWagara::DrawSeigaiha(image, 60, 60, 48, a, b, false);
    // u = 8: radius 0..8 b, 8..16 a, ... 40..48 a, beyond untouched.
    const TBpp32 rings[] = {b, a, b, a, b, a};
    // Each probe sits 4 pixels into a ring 8 wide, far from its borders, so rounding at an edge
    // cannot change the result.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(image.PixelGet(60 + 8 * k + 4, 60), rings[k]) << k;
    EXPECT_EQ(image.PixelGet(60 + 52, 60), kClear);
    CImage8 mask(120, 120);
    mask.Fill(TBpp8{0});
    CWagara::DrawSeigaiha(mask, 60, 60, 48, false);
    // The mask form takes no colours: 255 stands where the image form paints a, and 0 where it
    // paints b. Going down the column instead of along the row also tries the rings in a second
    // direction.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(mask.PixelGet(60, 60 + 8 * k + 4).v, k % 2 ? 255 : 0) << k;
}

TEST(Wagara, SayagataStepsAndMotif) {
    CVector2<double> e[4];
    CWagara::SayagataUnit(16, e[0], e[1], e[2], e[3]);
    // The four steps are each 16 long and lie 30 degrees above or below the horizontal, giving 16
    // x cos 30 = 13.856 across and 8 down or up. The last two are the first two reversed.
    const double c = 16 * std::sqrt(3.0) / 2;
    const CVector2<double> expected[4] = {{c, -8}, {c, 8}, {-c, 8}, {-c, -8}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(e[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(e[i].y, expected[i].y, 1e-9) << i;
    }
    CVector2<double> p{0, 0};
    // Moves p in place along step 0, ten times: 10 x 13.8564 = 138.564 across and 10 x -8 = -80
    // down.
    CWagara::GetSayagata(16, p, 0, 10);
    EXPECT_NEAR(p.x, 138.564, 1e-3);
    EXPECT_NEAR(p.y, -80, 1e-9);
    CWagara::Points points;
    // Adds the point two of step 3 away from p: x falls by 2 x 13.856 and y goes from -80 to -96.
    CWagara::PushSayagata(16, points, p, 3, 2);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0].x, 138.564 - 2 * c, 1e-3);
    EXPECT_NEAR(points[0].y, -96, 1e-9);

    // The motif against its outline written as lattice coordinates (a, b) = a e0 + b e1: pixel
    // centres clearly inside are ink, clearly outside paper.
    const int outline[28][2] = {{0, 0},  {0, 7},  {-1, 7}, {-1, 6}, {-2, 6}, {-2, 5}, {-1, 5},
                                {-1, 4}, {-8, 4}, {-8, 5}, {-7, 5}, {-7, 6}, {-8, 6}, {-8, 7},
                                {-9, 7}, {-9, 0}, {-8, 0}, {-8, 1}, {-7, 1}, {-7, 2}, {-8, 2},
                                {-8, 3}, {-1, 3}, {-1, 2}, {-2, 2}, {-2, 1}, {-1, 1}, {-1, 0}};
    // From here the outline runs past the right side of the 200-pixel image: corner (0, 7) is at x
    // 150 + 7 x 13.856 = 247. The drawing is therefore also tested where it is cut off.
    const CVector2<double> origin{150, 40};
    std::vector<CVector2<double>> corners;
    for (const auto& v : outline) corners.push_back(origin + e[0] * double(v[0]) + e[1] * double(v[1]));
    CImage32 image(200, 200);
    image.Fill(kPaper);
    CWagara::DrawSayagata(16, image, origin.x, origin.y, kInk, false);
    int inside = 0, wrong = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const CVector2<double> q{x + 0.5, y + 0.5};
            bool in = false;
            double nearest = 1e9;
            // Starting j at the last corner closes the outline. Each edge is used twice, once for
            // the crossing count that decides inside or outside and once for the distance to the
            // outline.
            for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const CVector2<double> a = corners[j], b = corners[i];
                // An edge counts only if its ends lie on different sides of the row, which also
                // keeps the division from meeting a level edge, where b.y - a.y is 0. Each
                // crossing to the right of q flips the answer, so an odd number means inside.
                if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y))
                    in = !in;
                const CVector2<double> ab = b - a;
                // The clamp keeps the nearest point on the edge itself, not on its extension.
                // Neighbouring corners are distinct, so ab.Dot(ab) is never 0.
                const double t = std::clamp((q - a).Dot(ab) / ab.Dot(ab), 0.0, 1.0);
                nearest = std::min(nearest, (q - (a + ab * t)).Length());
            }
            // Within one pixel of the outline, the result depends on how the fill rounds its
            // edges, so those pixels are not judged.
            if (nearest < 1.0) continue;
            inside += in;
            wrong += InkAt(image, x, y) != (in ? 1.0 : 0.0);
        }
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(wrong, 0);
}

// ImageMagick lays the tile out 3 x 3 with tile:.
void MakeRepeat(const fs::path& tile, const CImage32& image, const fs::path& repeat) {
    // The canvas is three tiles each way, so a 64 x 64 tile gives 192x192. The quotes keep paths
    // with spaces in one piece for the shell.
    test::RunCommand("convert -size " + std::to_string(3 * image.width) + "x" +
                     std::to_string(3 * image.height) + " 'tile:" + tile.string() + "' '" + repeat.string() +
                     "'");
}

TEST(Wagara, TilesComeOutAsKeptAndTheirRepeatsAsImageMagickLaysThem) {
    const fs::path kept = fs::path(TOLVEX_TEST_DATA) / "wagara";
    // Being set is what counts: an empty value or 0 also turns rewriting on.
    const bool rewrite = std::getenv("KILN_WRITE_WAGARA_TILES") != nullptr;
    test::TempFolder made;
    for (const TGenerator& g : kGenerators) {
        SCOPED_TRACE(g.name);
        const std::string tileName = std::string(g.name) + "_64.png";
        const std::string repeatName = std::string(g.name) + "_64_3x3.png";
        CImage32 image;
        g.draw(image, 64, kInk, kPaper, true);
        if (rewrite) {
            // Rewriting comes before the comparisons, which still run and then read the files just
            // written.
            ASSERT_TRUE(SavePng32(kept / tileName, &image, nullptr, nullptr));
            MakeRepeat(kept / tileName, image, kept / repeatName);
        }
        ASSERT_TRUE(SavePng32(made / tileName, &image, nullptr, nullptr));
        // EXPECT_TRUE around the comparison keeps a failure from printing the contents of both
        // files.
        EXPECT_TRUE(test::ReadBytes(made / tileName) == test::ReadBytes(kept / tileName))
            << "the tile changed; rerun with KILN_WRITE_WAGARA_TILES=1 and look at the repeats";
        MakeRepeat(made / tileName, image, made / repeatName);
        // The AE metric is the number of pixels that differ. ImageMagick prints it to the error
        // stream, hence 2>&1, and null: discards the difference picture. Comparing pixels rather
        // than bytes lets the repeats differ in how their PNG files were encoded.
        EXPECT_EQ(test::RunCommand("compare -metric AE '" + (made / repeatName).string() + "' '" +
                                   (kept / repeatName).string() + "' null: 2>&1"),
                  "0");
    }
}

} // namespace
} // namespace kiln
