// The drawing primitives of the scene renderer: line styles, division lines with their darker
// tenths, shadow polygons, and what happens to segments the projection cannot place.
#include "core/scene3d/scene3d.h"

#include "scene3d/scene_test_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace kiln {
namespace {

using namespace test;
using TPixels = std::set<std::pair<int, int>>;

TPixels Drawn(const CImage32& img) {
    TPixels out;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (At(img, x, y) != kWhite) out.insert({x, y});
    return out;
}

// focal 1 into 640 x 480: at depth 800 a camera-space unit is one pixel, x right of 320 and y
// above 240.
CScene3D& Straight(CScene3D& scene) {
    scene.angle = 0;
    scene.SetShowRect(NRECT(0, 0, 640, 480));
    return scene;
}

TEST(SceneLinesTest, StyleTwoDoublesDownOrRightAndOtherStylesDrawNothing) {
    struct Case {
        CVector2d a, b;
        int style;
        std::vector<std::pair<int, int>> start; // first pixel of each drawn run of 9
        std::pair<int, int> step;
    };
    const Case cases[] = {
        {{2, 5}, {10, 5}, 1, {{2, 5}}, {1, 0}},
        {{2, 5}, {10, 5}, 2, {{2, 5}, {2, 6}}, {1, 0}},
        {{10, 9}, {2, 1}, 2, {{2, 1}, {3, 1}}, {1, 1}}, // 45 degrees: right
        {{4, 2}, {4, 10}, 2, {{4, 2}, {5, 2}}, {0, 1}},
        {{2, 5}, {10, 5}, 0, {}, {1, 0}},
        {{2, 5}, {10, 5}, 3, {}, {1, 0}},
    };
    CScene3D scene;
    for (const Case& c : cases) {
        CImage32 img(16, 16);
        img.Fill(Bpp32(kWhite));
        scene.DrawLine2D(&img, c.a, c.b, Bpp32(kGreen), c.style);
        TPixels expected;
        for (auto [x, y] : c.start)
            for (int i = 0; i < 9; ++i) expected.insert({x + i * c.step.first, y + i * c.step.second});
        EXPECT_EQ(Drawn(img), expected) << "style " << c.style << " from " << c.a.x << "," << c.a.y;
        EXPECT_EQ(Count(img, kGreen), int(expected.size()));
    }
}

TEST(SceneLinesTest, EveryTenthDivisionLineIsDarker) {
    const std::pair<uint32_t, uint32_t> colours[] = {{0xff40ff40, 0xff37df37}, {0xffff0000, 0xffdf0000}};
    for (auto [color, darker] : colours) {
        CScene3D scene;
        CImage32 img(640, 480);
        img.Fill(Bpp32(kWhite));
        // 25 parts of a 500-pixel edge: columns 90, 110, ..., 550 between rows 140 and 340.
        Straight(scene).DrawLineDiv(&img, {-250, 100, 800}, {250, 100, 800}, {-250, -100, 800},
                                    {250, -100, 800}, Bpp32(color), 25);
        EXPECT_EQ(Count(img, [](int, int y, uint32_t c) { return y == 240 && c != kWhite; }), 24);
        for (int i = 1; i < 25; ++i) {
            EXPECT_EQ(At(img, 70 + 20 * i, 240), i % 10 ? color : darker) << i;
            EXPECT_EQ(At(img, 70 + 20 * i, 140), At(img, 70 + 20 * i, 340));
        }
        EXPECT_EQ(Count(img, [](int, int y, uint32_t c) { return (y < 140 || y > 340) && c != kWhite; }), 0);
    }
}

TEST(SceneLinesTest, DivisionCountsStopAt1024) {
    CScene3D scene;
    scene.angle = 0;
    scene.SetShowRect(NRECT(0, 0, 2100, 50));
    const double z = scene.scale; // one unit, one pixel
    auto divided = [&](int count) {
        CImage32 img(2100, 50);
        img.Fill(Bpp32(kWhite));
        scene.DrawLineDiv(&img, {-1024, 10, z}, {1024, 10, z}, {-1024, -10, z}, {1024, -10, z}, Bpp32(kGreen),
                          count);
        return img;
    };
    const CImage32 most = divided(1024);
    EXPECT_EQ(Count(most, [](int, int y, uint32_t c) { return y == 25 && c != kWhite; }), 1023);
    // Without the limit this count would take minutes.
    EXPECT_TRUE(divided(INT_MAX).IsSame(most));
    for (int count : {1, 0, -5}) EXPECT_EQ(Count(divided(count), kWhite), 2100 * 50) << count;
}

TEST(SceneLinesTest, SegmentsWhoseProjectionIsNotFiniteAreLeftOut) {
    const double inf = std::numeric_limits<double>::infinity(),
                 nan = std::numeric_limits<double>::quiet_NaN();
    const CVector3 ends[] = {{1e307, 0, 2}, {0, -1e307, 2.5}, {nan, 0, 800}, {0, 0, nan}, {inf, 1, 800}};
    CScene3D scene;
    Straight(scene);
    for (const CVector3& end : ends) {
        SCOPED_TRACE(testing::Message() << end.x << " " << end.y << " " << end.z);
        CImage32 img(640, 480);
        img.Fill(Bpp32(kWhite));
        scene.DrawLine3D(&img, {0, 0, 800}, end, Bpp32(kGreen), 2);
        EXPECT_EQ(Count(img, kWhite), 640 * 480);
        const CVector3 shadow[] = {{-100, -100, 800}, {100, -100, 800}, end};
        scene.FillShadow(&img, shadow, 3, Bpp32(0xff000000));
        EXPECT_EQ(Count(img, kWhite), 640 * 480);
    }
    // Far but finite ends are clipped as usual: the right half of row 240.
    CImage32 img(640, 480);
    img.Fill(Bpp32(kWhite));
    scene.DrawLine3D(&img, {0, 0, 800}, {1e300, 0, 800}, Bpp32(kGreen), 1);
    EXPECT_EQ(Count(img, kGreen), 320);
    EXPECT_EQ(At(img, 639, 240), kGreen);
}

TEST(SceneLinesTest, ShadowPolygonsNeedEveryCornerBeyondTheNearDepth) {
    CScene3D scene;
    Straight(scene);
    struct Case {
        double nearestZ;
        int filled;
    };
    for (const Case& c : {Case{800, 100 * 100}, Case{2, 100 * 100}, Case{1.999, 0}, Case{-800, 0}}) {
        CImage32 img(640, 480);
        img.Fill(Bpp32(kShadowKey));
        // A square of 100 pixels at depth 800; one corner may be brought nearer along its ray.
        const double k = c.nearestZ / 800;
        const CVector3 square[] = {
            {-50, 50, 800}, {50, 50, 800}, {50 * k, -50 * k, c.nearestZ}, {-50, -50, 800}};
        scene.FillShadow(&img, square, 4, Bpp32(0xff000000));
        EXPECT_EQ(Count(img, 0xff000000), c.filled) << c.nearestZ;
    }
}

} // namespace
} // namespace kiln
