// The Gaussian blur within a filter's range: exact kernel for small radii, box passes above.
#include "core/filters/gauss_blur.h"

#include "tests/base/test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kiln {
namespace {

CFilterInfo Range(int x, int y, int w, int h) {
    CFilterInfo info;
    info.rect = NRECT(x, y, w, h);
    return info;
}

template <class Tile> void Fill(Tile& image, int w, int h, typename Tile::PixelType v) {
    image.Resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.PixelSet(x, y, v);
}

TEST(GaussBlur, OnlyTheRangeIsReadAndWritten) {
    // White inside the range, black beyond it: nothing dark seeps in, nothing outside changes.
    // A dark spot inside the range is blurred: big enough that its dip is more than the half
    // level the passes round away.
    for (double radius : {1.5, 12.0}) {
        CImageTile8 image;
        Fill(image, 96, 40, TBpp8{200});
        for (int y = 0; y < 40; ++y)
            for (int x = 48; x < 96; ++x) image.PixelSet(x, y, TBpp8{0});
        for (int y = 18; y < 23; ++y)
            for (int x = 8; x < 13; ++x) image.PixelSet(x, y, TBpp8{0});
        const CFilterInfo info = Range(0, 0, 48, 40);
        GaussBlurBox(&info, &image, radius);
        EXPECT_EQ(image.PixelGet(47, 5).v, 200) << radius;
        EXPECT_EQ(image.PixelGet(48, 5).v, 0) << radius;
        EXPECT_LT(image.PixelGet(10, 20).v, 200) << radius;
        EXPECT_GT(image.PixelGet(10, 20).v, 0) << radius;
    }
}

TEST(GaussBlur, SpreadIsSymmetricAndKeepsTheTotal) {
    for (double radius : {2.0, 9.0}) {
        CImageTile8 image;
        image.Resize(100, 100);
        for (int y = 45; y < 55; ++y)
            for (int x = 45; x < 55; ++x) image.PixelSet(x, y, TBpp8{250});
        const CFilterInfo info = Range(0, 0, 100, 100);
        GaussBlurBox(&info, &image, radius);
        long total = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) total += image.PixelGet(x, y).v;
        // Every pass rounds to the nearest level, so the total neither drains away nor grows;
        // only the faint far edge, below half a level, is lost.
        EXPECT_NEAR(total, 100 * 250, 100 * 250 / 50) << radius;
        EXPECT_LT(image.PixelGet(50, 50).v, 250) << radius;
        for (int d : {3, 6, 9})
            EXPECT_NEAR(image.PixelGet(50 - d, 50).v, image.PixelGet(49 + d, 50).v, 2) << radius << " " << d;
        EXPECT_NEAR(image.PixelGet(50, 44).v, image.PixelGet(44, 50).v, 2) << radius;
    }
}

TEST(GaussBlur, TransparentNeighboursTakeTheColourWithLessAlpha) {
    for (double radius : {1.0, 10.0}) {
        CImageTile32 image;
        image.Resize(64, 64);
        for (int y = 28; y < 36; ++y)
            for (int x = 28; x < 36; ++x) image.PixelSet(x, y, TBpp32{0, 0, 255, 255});
        const CFilterInfo info = Range(0, 0, 64, 64);
        GaussBlurBox(&info, &image, radius);
        const TBpp32 edge = image.PixelGet(37, 32);
        EXPECT_EQ(edge.r, 255) << radius;
        EXPECT_EQ(edge.g + edge.b, 0) << radius;
        EXPECT_GT(edge.a, 0) << radius;
        EXPECT_LT(edge.a, 255) << radius;
    }
}

TEST(GaussBlur, SelectionMaskGovernsEachPixel) {
    CImageTile32 image;
    Fill(image, 32, 32, TBpp32{0, 0, 0, 255});
    for (int y = 0; y < 32; ++y)
        for (int x = 16; x < 32; ++x) image.PixelSet(x, y, TBpp32{255, 255, 255, 255});
    CImageTile8 mask;
    mask.Resize(40, 40);
    // The layer lies at (8, 0) on the page: image column x meets mask column x + 8.
    for (int y = 0; y < 40; ++y) {
        mask.PixelSet(15 + 8, y, TBpp8{255});
        mask.PixelSet(16 + 8, y, TBpp8{128});
    }
    CFilterInfo info = Range(0, 0, 32, 32);
    info.mask = &mask;
    info.ofsX = 8;
    GaussBlurBox(&info, &image, 12.0);
    EXPECT_GT(image.PixelGet(15, 10).r, 0) << "selected";
    const TBpp32 half = image.PixelGet(16, 10);
    EXPECT_LT(half.r, 255);
    EXPECT_GT(half.r, 128) << "half selected: between the pixel and its blur";
    EXPECT_EQ(image.PixelGet(14, 10), (TBpp32{0, 0, 0, 255})) << "unselected";
    EXPECT_EQ(image.PixelGet(17, 10), (TBpp32{255, 255, 255, 255})) << "unselected";
}

// A line so thin that the blur spreads it below one level blurs to nothing, whichever way it
// runs: the pass that finds a line of zeros writes zeros, it does not keep what the
// destination held (the picture itself, or an earlier pass).
TEST(GaussBlur, ALineBlurredAwayVanishesInBothOrientations) {
    struct Case {
        const char* what;
        double radius;
        int value;
        bool colour;
    } const cases[] = {
        {"faint black ink on a transparent colour layer, box path", 128, 100, true},
        {"density 5 on an 8-bit layer, box path", 20, 5, false},
        {"density 1 on an 8-bit layer, exact path", 2, 1, false},
    };
    constexpr int kSide = 300, kAt = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CImageTile32 colour[2];
        CImageTile8 density[2];
        for (int turn = 0; turn < 2; ++turn) {
            colour[turn].Resize(kSide, kSide);
            density[turn].Resize(kSide, kSide);
            for (int i = 0; i < kSide; ++i) {
                const int x = turn == 0 ? kAt : i, y = turn == 0 ? i : kAt;
                colour[turn].PixelSet(x, y, TBpp32{0, 0, 0, uint8_t(c.value)});
                density[turn].PixelSet(x, y, TBpp8{uint8_t(c.value)});
            }
            const CFilterInfo info = Range(0, 0, kSide, kSide);
            if (c.colour)
                GaussBlurBox(&info, &colour[turn], c.radius);
            else
                GaussBlurBox(&info, &density[turn], c.radius);
        }
        int differing = 0, left = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const bool vertical =
                    c.colour ? colour[0].PixelGet(x, y) != TBpp32{} : density[0].PixelGet(x, y).v;
                const bool horizontal =
                    c.colour ? colour[1].PixelGet(y, x) != TBpp32{} : density[1].PixelGet(y, x).v;
                differing += vertical != horizontal;
                left += vertical;
            }
        EXPECT_EQ(differing, 0) << "the vertical line against the horizontal one, turned";
        EXPECT_EQ(left, 0);
    }
}

// A picture as paint is: soft gradients and, a few dozen pixels apart, hard edges of strong
// contrast; opaque, as R, G, B, A rows.
std::vector<uint8_t> ChartPixels(int side) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool block = (x / 61 + y / 47) % 3 == 0;
            rgba.push_back(uint8_t(block ? 200 : 40 + 40 * std::sin(x * 0.02)));
            rgba.push_back(uint8_t(100 + 60 * std::cos(y * 0.015 + x * 0.01)));
            rgba.push_back(uint8_t(block ? 60 : 150 + 50 * std::sin(y * 0.03)));
            rgba.push_back(255);
        }
    return rgba;
}

// Against ImageMagick's Gaussian (the 2-D kernel of -gaussian-blur; for the large radii its
// separable -blur, which is the same Gaussian and takes a fraction of the time) on the pixels
// farther than three radii from every border, where neither side sees the border. Every pass
// rounds to the nearest level, so the six box passes do not drift below ImageMagick.
TEST(GaussBlur, MatchesImageMagicksGaussianOffTheBorders) {
    struct Case {
        double radius;
        const char* option;
        int worstAtMost;
        double meanBelow;
    } const cases[] = {
        {0.5, "-gaussian-blur", 4, 1.5}, {1.0, "-gaussian-blur", 4, 1.5}, {2.5, "-gaussian-blur", 4, 1.5},
        {5.0, "-gaussian-blur", 4, 1.5}, {8.0, "-gaussian-blur", 4, 1.5}, {20.0, "-blur", 4, 3.0},
        {50.0, "-blur", 4, 3.0},
    };
    test::TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        const int margin = int(std::ceil(3 * c.radius)) + 1;
        const int side = 2 * margin + 64;
        const std::vector<uint8_t> rgba = ChartPixels(side);
        test::WriteBytes(dir / "chart.rgba", rgba);
        char sigma[32];
        std::snprintf(sigma, sizeof sigma, "0x%g", c.radius);
        const std::string theirs = test::RunCommand(
            "convert -size " + std::to_string(side) + "x" + std::to_string(side) + " -depth 8 rgba:'" +
            (dir / "chart.rgba").string() + "' " + c.option + " " + sigma + " -depth 8 rgba:-");
        ASSERT_EQ(theirs.size(), rgba.size());
        CImageTile32 image;
        image.Resize(side, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const uint8_t* p = &rgba[(size_t(y) * side + x) * 4];
                image.PixelSet(x, y, TBpp32{p[2], p[1], p[0], p[3]});
            }
        const CFilterInfo info = Range(0, 0, side, side);
        GaussBlurBox(&info, &image, c.radius);
        int worst = 0;
        double sum = 0;
        int count = 0;
        for (int y = margin; y < side - margin; ++y)
            for (int x = margin; x < side - margin; ++x) {
                const TBpp32 ours = image.PixelGet(x, y);
                const uint8_t* t = reinterpret_cast<const uint8_t*>(&theirs[(size_t(y) * side + x) * 4]);
                for (int d : {std::abs(ours.r - t[0]), std::abs(ours.g - t[1]), std::abs(ours.b - t[2])}) {
                    worst = std::max(worst, d);
                    sum += d;
                    ++count;
                }
            }
        EXPECT_LE(worst, c.worstAtMost);
        EXPECT_LT(sum / count, c.meanBelow);
    }
}

// A preview blurs only what the window shows plus the blur's reach: inside the shown area that
// gives the bytes of a blur of the whole picture, on the exact and on the box path; one pixel
// less does not where the kernel's edge still counts.
TEST(GaussBlur, ARangeGrownByTheReachGivesTheWholeBlurInside) {
    constexpr int kW = 420, kH = 400;
    const NRECT shown(150, 140, 90, 70);
    CImageTile32 picture;
    picture.Resize(kW, kH);
    uint32_t seed = 3;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            seed = seed * 214013 + 2531011;
            picture.PixelSet(
                x, y, TBpp32{uint8_t(seed >> 8), uint8_t(seed >> 16), uint8_t(x ^ y), uint8_t(seed >> 24)});
        }
    auto blurred = [&](const NRECT& range, double radius) {
        auto image = std::make_unique<CImageTile32>();
        image->Copy(picture);
        const CFilterInfo info = Range(range.x, range.y, range.width, range.height);
        GaussBlurBoxMT(&info, image.get(), radius);
        return image;
    };
    auto differing = [&](const CImageTile32& a, const CImageTile32& b) {
        int count = 0;
        for (int y = shown.y; y < shown.Bottom(); ++y)
            for (int x = shown.x; x < shown.Right(); ++x) count += a.PixelGet(x, y) != b.PixelGet(x, y);
        return count;
    };
    // Far out, the third box pass's weight falls below what rounding keeps: there one pixel
    // less may still give the same bytes.
    const struct {
        double radius;
        bool tight;
    } cases[] = {{0.5, true}, {2.5, true},  {8.0, true},  {8.9, true},
                 {9.0, true}, {10.0, true}, {40.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        const int reach = GaussBlurReach(c.radius);
        ASSERT_GT(reach, 0);
        ASSERT_LT(reach, shown.x);
        const auto whole = blurred(NRECT(0, 0, kW, kH), c.radius);
        NRECT grown = shown;
        grown.Extend(reach, reach);
        EXPECT_EQ(differing(*blurred(grown, c.radius), *whole), 0);
        grown.Extend(-1, -1);
        if (c.tight) {
            EXPECT_GT(differing(*blurred(grown, c.radius), *whole), 0);
        }
    }
    EXPECT_EQ(GaussBlurReach(0), 0);
}

// The pooled form runs each pass's lines in bands over the workers: the same bytes as one
// thread, with and without a selection mask, on both paths.
TEST(GaussBlur, LinesOverThePoolGiveTheSameBytes) {
    constexpr int kW = 300, kH = 270;
    CImageTile8 mask;
    mask.Resize(kW, kH);
    for (int y = 20; y < 200; ++y)
        for (int x = 30; x < 280; ++x) mask.PixelSet(x, y, TBpp8{uint8_t(x < 150 ? 255 : x)});
    for (double radius : {2.0, 9.0, 50.0})
        for (bool masked : {false, true}) {
            SCOPED_TRACE(std::to_string(radius) + (masked ? " masked" : ""));
            CImageTile32 one, pooled;
            one.Resize(kW, kH);
            pooled.Resize(kW, kH);
            uint32_t seed = 7;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    seed = seed * 214013 + 2531011;
                    if ((x / 40 + y / 50) % 2) continue;
                    const TBpp32 p{uint8_t(seed >> 8), uint8_t(seed >> 16), uint8_t(x), uint8_t(seed >> 24)};
                    one.PixelSet(x, y, p);
                    pooled.PixelSet(x, y, p);
                }
            CFilterInfo info = Range(10, 5, 260, 250);
            if (masked) info.mask = &mask;
            GaussBlurBox(&info, &one, radius);
            GaussBlurBoxMT(&info, &pooled, radius);
            int differing = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) differing += one.PixelGet(x, y) != pooled.PixelGet(x, y);
            EXPECT_EQ(differing, 0);
        }
}

// A preview keeps the work images between slider steps: whatever an earlier blur left in them
// (another radius, a wider or narrower range, with or without a mask, another size), the next
// one gives the bytes of a blur with fresh ones.
TEST(GaussBlur, KeptWorkImagesGiveTheBytesOfFreshOnes) {
    auto picture = [](int w, int h) {
        auto image = std::make_unique<CImageTile32>();
        image->Resize(w, h);
        uint32_t seed = 21;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                seed = seed * 214013 + 2531011;
                if ((x / 30 + y / 20) % 3 == 1) continue;
                image->PixelSet(x, y,
                                TBpp32{uint8_t(seed >> 8), uint8_t(x * 3), uint8_t(y), uint8_t(seed >> 24)});
            }
        return image;
    };
    CImageTile8 mask;
    mask.Resize(300, 260);
    for (int y = 30; y < 200; ++y)
        for (int x = 20; x < 250; ++x) mask.PixelSet(x, y, TBpp8{uint8_t(x < 120 ? 255 : x)});
    const struct {
        int w, h;
        double radius;
        NRECT range;
        bool masked;
    } steps[] = {
        {300, 260, 20.0, NRECT(0, 0, 300, 260), false},  {300, 260, 3.0, NRECT(60, 40, 150, 120), false},
        {300, 260, 12.0, NRECT(40, 20, 200, 200), true}, {300, 260, 12.0, NRECT(-10, 50, 140, 300), false},
        {300, 260, 2.0, NRECT(0, 0, 300, 260), true},    {200, 180, 9.0, NRECT(0, 0, 200, 180), false}};
    TGaussBlurWork<CImageTile32> work;
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.radius) + " at " + std::to_string(s.range.x) +
                     (s.masked ? " masked" : ""));
        CFilterInfo info = Range(s.range.x, s.range.y, s.range.width, s.range.height);
        if (s.masked) info.mask = &mask;
        const auto fresh = picture(s.w, s.h), kept = picture(s.w, s.h);
        GaussBlurBoxMT(&info, fresh.get(), s.radius);
        GaussBlurBoxMT(&info, kept.get(), s.radius, work);
        int differing = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) differing += fresh->PixelGet(x, y) != kept->PixelGet(x, y);
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
} // namespace kiln
