// Dabs drawn row by row (runs of whole pixels, rim coverage counted a line of sub-samples at
// a time) against the same dabs drawn pixel by pixel with every sub-sample tested on its own:
// random radii, sub-pixel centres, opacities and the samplings a moving pen asks for, hard and
// soft, through a mask and dithered, on 8-bit coverage buffers (raising only, as the pen draws),
// 32-bit layers and their 16-bit-channel forms, across tile and image edges.
#include "core/image/fill_circle.h"

#include "image/linear_fade.h"

#include <gtest/gtest.h>

#include <random>

namespace kiln {
namespace {

// Every sub-sample tested on its own.
template <class Pixel> int CountedCoverage(const CFillLineInfo<Pixel>& line, int x, int y) {
    const int64_t sx0 = int64_t(x) * line.subSamples - line.subCx;
    const int64_t sy0 = int64_t(y) * line.subSamples - line.subCy;
    int inside = 0, count = 0;
    for (int sy = 0; sy < line.subSamples; sy += line.subStepY)
        for (int sx = 0; sx < line.subSamples; sx += line.subStepX, ++count)
            inside += (sx0 + sx) * (sx0 + sx) + (sy0 + sy) * (sy0 + sy) < line.subRadius2;
    return inside * 255 / count;
}

// The dab pixel by pixel: mask, fade or corner tests, the counted coverage on the rim, dither.
template <class Tile>
void OracleDab(Tile& image, const CImageTile8* mask, double cx, double cy, double r,
               const CCircleInfo<typename Tile::PixelType>& info) {
    using Pixel = typename Tile::PixelType;
    constexpr bool kDensity = std::is_same_v<Pixel, TBpp8>;
    constexpr int64_t kFull = ChannelMax(Pixel{});
    TClipFillInfo box;
    if (!DabBox(cx, cy, r, image.Width(), image.Height(), box)) return;
    CFillLineInfo<Pixel> line;
    line.Init(&info, &box, cx, cy, r);
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            Pixel* p = image.TileAlloc(x >> 7, y >> 7)->PixelAddress(x & 127, y & 127);
            const int v = !mask ? 255 : x < mask->Width() ? mask->PixelGet(x, y).v : 0;
            if (v == 0) continue;
            if constexpr (kDensity)
                if (line.maxMode && p->v >= line.density) continue;
            int64_t level = kDensity && line.maxMode ? line.density : info.opacity;
            const int64_t dx = 8 * int64_t(x) - line.cx8, dy = 8 * int64_t(y) - line.cy8;
            bool partial = true;
            if (line.fadeTable) {
                const int64_t ex = line.cx8 - (8 * int64_t(x) + 4), ey = line.cy8 - (8 * int64_t(y) + 4);
                if (ex * ex + ey * ey >= line.outer2) continue;
                level = line.fadeTable[line.FadeIndex(ex * ex + ey * ey)];
                if (level == 0) continue;
                partial = line.small;
            } else if (!line.small && dx * dx + dy * dy >= line.inner2) {
                auto in = [&](int64_t px, int64_t py) { return px * px + py * py < line.outer2 ? 1 : 0; };
                const int corners = in(dx, dy) + in(dx + 8, dy) + in(dx, dy + 8) + in(dx + 8, dy + 8);
                if (corners == 0) continue;
                partial = corners < 4;
            } else if (!line.small) {
                partial = false;
            }
            if (v != 255) level = ((level + 1) * v) >> 8;
            if (partial) {
                int coverage = CountedCoverage(line, x, y);
                if (!info.antialias) {
                    if (coverage < 128) continue;
                    coverage = 255;
                }
                level = level * coverage / 255;
            }
            if (info.dither) {
                if (DabDitherThreshold(DabDitherTable(), x, y) > (kFull == 255 ? level : level >> 8))
                    continue;
                level = kFull;
            }
            dab_detail::WriteDab(p, line, level);
        }
}

template <class Tile> void ExpectSame(const Tile& a, const Tile& b, int dab) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            ASSERT_TRUE(a.PixelGet(x, y) == b.PixelGet(x, y)) << "dab " << dab << " at " << x << "," << y;
}

// A mask of stripes: closed, half open, open, and columns past its width read as closed.
void StripedMask(CImageTile8& mask) {
    mask.Resize(290, 270);
    for (int y = 0; y < 270; ++y)
        for (int x = 0; x < 290; ++x) mask.PixelSet(x, y, TBpp8{uint8_t((x / 7 + y / 5) % 3 * 127)});
}

template <class Tile>
void RandomDabsMatchTheOracle(typename Tile::PixelType colour, bool maxMode, bool masked = false,
                              bool dither = false, bool soft = false) {
    CImageTile8 mask;
    if (masked) StripedMask(mask);
    std::mt19937 random(63);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    // The samplings of a pen at rest, moving diagonally, across, and down, and of a wide pen.
    const int samplings[][3] = {{5, 1, 1},  {11, 1, 1}, {25, 5, 1}, {25, 1, 5},
                                {25, 5, 5}, {16, 4, 1}, {3, 2, 1}};
    Tile ours, oracle;
    ours.Resize(300, 270); // the image's right and bottom edges cut the last tiles
    oracle.Resize(300, 270);
    for (int dab = 0; dab < 400; ++dab) {
        CCircleInfo<typename Tile::PixelType> info;
        info.color = colour;
        info.maxMode = maxMode;
        // 16-bit channels take the same levels spread over their range.
        const int level = dab % 3 == 0 ? 255 : std::uniform_int_distribution<int>(1, 255)(random);
        info.opacity = decltype(info.opacity)(level * (ChannelMax(colour) / 255));
        info.antialias = dab % 7 != 0;
        info.dither = dither;
        info.fade = soft;
        const auto& s = samplings[dab % std::size(samplings)];
        info.subSamples = s[0], info.subStepX = s[1], info.subStepY = s[2];
        const double r = dab % 5 == 0 ? uniform(0.2, 3.5) : uniform(3.5, 40.0);
        // Centres near tile seams (128, 256) and past the image's edges.
        const double seams[] = {0.0, 128.0, 256.0, 300.0, 64.0};
        const double cx = seams[dab % 5] + uniform(-r - 2, r + 2);
        const double cy = seams[(dab / 5) % 5] + uniform(-r - 2, r + 2);
        FillCircleSerial(&ours, masked ? &mask : nullptr, 0, 0, cx, cy, r, &info);
        OracleDab(oracle, masked ? &mask : nullptr, cx, cy, r, info);
        if (dab % 40 == 39) ExpectSame(ours, oracle, dab);
        if (::testing::Test::HasFatalFailure()) return;
    }
    ExpectSame(ours, oracle, 400);
}

TEST(DabRimOracle, PenCoverageOnEightBits) {
    RandomDabsMatchTheOracle<CImageTile8>(TBpp8{255}, true);
}

TEST(DabRimOracle, BlendedCoverageOnEightBits) {
    RandomDabsMatchTheOracle<CImageTile8>(TBpp8{180}, false);
}

TEST(DabRimOracle, HardDabOnThirtyTwoBits) {
    RandomDabsMatchTheOracle<CImageTile32>(TBpp32{40, 80, 160, 255}, false);
}

TEST(DabRimOracle, TranslucentColourOnThirtyTwoBits) {
    RandomDabsMatchTheOracle<CImageTile32>(TBpp32{200, 10, 90, 130}, false);
}

TEST(DabRimOracle, SixteenBitChannels) {
    RandomDabsMatchTheOracle<CImageTile16>(TBpp16{65535}, true);
    RandomDabsMatchTheOracle<CImageTile16>(TBpp16{40000}, false);
    RandomDabsMatchTheOracle<CImageTile64>(TBpp64{9000, 30000, 50000, 65535}, false);
    RandomDabsMatchTheOracle<CImageTile64>(TBpp64{50000, 2000, 22000, 33000}, false);
}

TEST(DabRimOracle, ThroughAMask) {
    RandomDabsMatchTheOracle<CImageTile8>(TBpp8{255}, true, true);
    RandomDabsMatchTheOracle<CImageTile32>(TBpp32{40, 80, 160, 255}, false, true);
}

TEST(DabRimOracle, SoftDabs) {
    SetDabFadeTableBuilder(&test::LinearFade);
    RandomDabsMatchTheOracle<CImageTile8>(TBpp8{255}, false, false, false, true);
    RandomDabsMatchTheOracle<CImageTile32>(TBpp32{40, 80, 160, 255}, false, true, false, true);
    RandomDabsMatchTheOracle<CImageTile64>(TBpp64{9000, 30000, 50000, 65535}, false, false, false, true);
    SetDabFadeTableBuilder(nullptr);
}

TEST(DabRimOracle, Dithered) {
    RandomDabsMatchTheOracle<CImageTile8>(TBpp8{255}, true, false, true);
    RandomDabsMatchTheOracle<CImageTile32>(TBpp32{200, 10, 90, 130}, false, true, true);
}

} // namespace
} // namespace kiln
