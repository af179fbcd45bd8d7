#include "core/image/mipmap_tile.h"

#include "core/base/random.h"
#include "image/tile_test_util.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

namespace kiln {
namespace {

// A mipmap over its own level images, released at the end of the test.
template <class Mipmap, class Tile> struct TOwnedMipmap {
    Mipmap m;
    template <class Base> explicit TOwnedMipmap(Base* base) {
        m.SetLevel0(base);
        for (int i = 1; i <= kMipmapLevels; ++i) m.m_level[i] = new Tile;
        m.Resize();
    }
    ~TOwnedMipmap() { m.FreeMipmap(); }
};

template <class Mipmap> void BuildAfresh(Mipmap& m) {
    m.Resize();
    if constexpr (requires { Mipmap::CreateMipmapFirst(m.m_level[1], m.Level0()); })
        Mipmap::CreateMipmapFirst(m.m_level[1], m.Level0());
    else
        Mipmap::CreateMipmap(m.m_level[1], m.Level0());
    for (int i = 1; i < kMipmapLevels; ++i) Mipmap::CreateMipmap(m.m_level[i + 1], m.m_level[i]);
}

using test::SamePixels;

template <class Mipmap> void ExpectSameLevels(const Mipmap& a, const Mipmap& b, int round) {
    for (int i = 1; i <= kMipmapLevels; ++i)
        EXPECT_TRUE(SamePixels(*a.m_level[i], *b.m_level[i])) << "level " << i << " after edit " << round;
}

TBpp32 RandomPixel(TBpp32) {
    const int a = NRand() % 3 == 0 ? 255 : NRand() & 255;
    return TBpp32{uint8_t(NRand()), uint8_t(NRand()), uint8_t(NRand()), uint8_t(a)};
}
TBpp8 RandomPixel(TBpp8) {
    return TBpp8{uint8_t(NRand())};
}
TBpp1 RandomPixel(TBpp1) {
    return TBpp1{uint8_t(NRand() & 1)};
}
TBpp16 RandomPixel(TBpp16) {
    return TBpp16{uint16_t(NRand() * 7)};
}
// The 64-bit mean weighs colours by alpha >> 2, so a block of four equal pixels averages back
// to itself only for alphas that are multiples of 4 (or opaque); other alphas would make the
// paths that copy a uniform cell's value differ by rounding from the 2 x 2 path.
TBpp64 RandomPixel(TBpp64) {
    const int a = NRand() % 3 == 0 ? 0xFFFF : 4 + (NRand() * 12 & 0xFFF8);
    return TBpp64{uint16_t(NRand() * 5), uint16_t(NRand() * 11), uint16_t(NRand() * 13), uint16_t(a)};
}

// A random edit: a rectangle filled with one value, or scattered pixels; returns its bounds.
template <class Tile> NRECT RandomEdit(Tile& img, bool allowFlatCells) {
    using Pixel = typename Tile::PixelType;
    const int x = NRand() % img.Width(), y = NRand() % img.Height();
    const int w = 1 + NRand() % 300, h = 1 + NRand() % 300;
    switch (NRand() % 4) {
    case 0: {
        CFillInfo<Pixel> fill;
        fill.color = RandomPixel(Pixel{});
        img.Fill(&fill, x, y, w, h);
        break;
    }
    case 1:
        if (allowFlatCells) {
            // A whole image of one flat value: cells without tiles that read as non-zero.
            img.Fill(RandomPixel(Pixel{}));
            return NRECT(0, 0, img.Width(), img.Height());
        }
        [[fallthrough]];
    default:
        for (int i = 0; i < 200; ++i) img.PixelSet(x + NRand() % w, y + NRand() % h, RandomPixel(Pixel{}));
        break;
    }
    return NRECT(x, y, w, h);
}

// Level 1 of a 1-bit mipmap against the bits counted directly: 64 per set bit, 255 for four.
void ExpectCoverageOfBits(const CImageTile8& level1, const CImageTile1& bits, int round) {
    int wrong = 0;
    for (int y = 0; y + 1 < bits.Height(); y += 2)
        for (int x = 0; x + 1 < bits.Width(); x += 2) {
            const int n = bits.PixelGet(x, y).v + bits.PixelGet(x + 1, y).v + bits.PixelGet(x, y + 1).v +
                          bits.PixelGet(x + 1, y + 1).v;
            wrong += level1.PixelGet(x / 2, y / 2).v != (n == 4 ? 255 : 64 * n);
        }
    EXPECT_EQ(wrong, 0) << "after edit " << round;
}

// Every way a variant has to keep its levels up to date after an edit (the rectangle Update,
// the cell-by-cell fast update, the full rebuild) must give the levels built afresh.
template <class Mipmap, class Base> void CheckKeptLevelsMatchFreshBuild(int width, int height) {
    using Tile = typename Mipmap::LevelTile;
    NSrand(uint32_t(width * 31 + height));
    Base img;
    img.Resize(width, height);
    TOwnedMipmap<Mipmap, Tile> updated(&img), fast(&img), rebuilt(&img), fresh(&img);
    for (int round = 0; round < 12; ++round) {
        const NRECT r = RandomEdit(img, true);
        BuildAfresh(fresh.m);
        EXPECT_TRUE(updated.m.Update(r.x, r.y, r.width, r.height, kMipmapLevels));
        ExpectSameLevels(updated.m, fresh.m, round);
        if constexpr (requires { UpdateMipmapFast(fast.m, 0, 0, 1, 1); }) {
            UpdateMipmapFast(fast.m, r.x, r.y, r.width, r.height);
            ExpectSameLevels(fast.m, fresh.m, round);
        }
        if constexpr (requires { UpdateMipmapFast(rebuilt.m); }) {
            UpdateMipmapFast(rebuilt.m);
            ExpectSameLevels(rebuilt.m, fresh.m, round);
        }
        if constexpr (std::is_same_v<Base, CImageTile1>)
            ExpectCoverageOfBits(*fresh.m.m_level[1], img, round);
    }
}

TEST(MipmapTile, KeptLevelsEqualAFreshBuild32) {
    CheckKeptLevelsMatchFreshBuild<CMipmapTile<CImageTile32, kMipmapLevels>, CImageTile32>(512, 384);
    CheckKeptLevelsMatchFreshBuild<CMipmapTile<CImageTile32, kMipmapLevels>, CImageTile32>(128, 640);
}

TEST(MipmapTile, KeptLevelsEqualAFreshBuild8) {
    CheckKeptLevelsMatchFreshBuild<CMipmapTile<CImageTile8, kMipmapLevels>, CImageTile8>(384, 256);
}

TEST(MipmapTile, KeptLevelsEqualAFreshBuild1) {
    using M = CMipmapTile2<CImageTile1, CImageTile8, kMipmapLevels>;
    CheckKeptLevelsMatchFreshBuild<M, CImageTile1>(512, 384);
    CheckKeptLevelsMatchFreshBuild<M, CImageTile1>(128, 256);
}

TEST(MipmapTile, KeptLevelsEqualAFreshBuild16And64) {
    CheckKeptLevelsMatchFreshBuild<CMipmapTile<CImageTile16, kMipmapLevels>, CImageTile16>(384, 256);
    CheckKeptLevelsMatchFreshBuild<CMipmapTile<CImageTile64, kMipmapLevels>, CImageTile64>(256, 384);
}

// A wide brush changes dozens of cells at once, in several rectangles that may share cells,
// whose reductions share out over the pool: the levels must still come out as a fresh build,
// with changes reaching past the image's edges.
template <class Tile> void CheckWideChangesMatchFreshBuild() {
    NSrand(9);
    Tile img;
    img.Resize(1664, 1280);
    TOwnedMipmap<CMipmapTile<Tile, kMipmapLevels>, Tile> fast(&img), fresh(&img);
    for (int round = 0; round < 8; ++round) {
        std::vector<NRECT> changed;
        for (int n = 1 + round % 4; n > 0; --n) {
            const int x = int(NRand() % 800) - 200, y = int(NRand() % 600) - 200;
            const int w = 1 + int(NRand() % (n == 1 ? 1800 : 300)),
                      h = 1 + int(NRand() % (n == 1 ? 1500 : 300));
            for (int i = 0; i < 5000; ++i)
                img.PixelSet(x + int(NRand() % w), y + int(NRand() % h),
                             RandomPixel(typename Tile::PixelType{}));
            changed.emplace_back(x, y, w, h);
        }
        UpdateMipmapFast(fast.m, changed);
        BuildAfresh(fresh.m);
        ExpectSameLevels(fast.m, fresh.m, round);
    }
}

TEST(MipmapTile, WideChangesSharedOverThePoolEqualAFreshBuild) {
    CheckWideChangesMatchFreshBuild<CImageTile32>();
    CheckWideChangesMatchFreshBuild<CImageTile8>();
}

TEST(MipmapTile, FullRebuildsEqualAFreshBuild) {
    NSrand(5);
    CImageTile8 img;
    img.Resize(640, 384);
    using M = CMipmapTile<CImageTile8, kMipmapLevels>;
    using L = CMipmapTileLoop<CImageTile8, kMipmapLevels>;
    TOwnedMipmap<M, CImageTile8> rebuilt(&img), fresh(&img);
    TOwnedMipmap<L, CImageTile8> loopRebuilt(&img), loopFresh(&img);
    for (int round = 0; round < 6; ++round) {
        RandomEdit(img, false); // textures are drawn, never flat-filled
        UpdateMipmapFast(rebuilt.m);
        BuildAfresh(fresh.m);
        ExpectSameLevels(rebuilt.m, fresh.m, round);
        UpdateMipmapFast(loopRebuilt.m);
        BuildAfresh(loopFresh.m);
        ExpectSameLevels(loopRebuilt.m, loopFresh.m, round);
    }
}

template <class Mipmap> std::pair<std::vector<int>, std::vector<int>> LevelSizes(const Mipmap& m) {
    std::vector<int> widths, heights;
    for (int i = 1; i <= kMipmapLevels; ++i) {
        widths.push_back(m.m_level[i]->Width());
        heights.push_back(m.m_level[i]->Height());
    }
    return {widths, heights};
}

TEST(MipmapTile, LevelSizesAndGuards) {
    const std::vector<int> widths{500, 250, 126, 62, 32, 16, 8}, heights{350, 176, 88, 44, 22, 10, 6};
    CImageTile32 img;
    img.Resize(1000, 700);
    TOwnedMipmap<CMipmapTile<CImageTile32, kMipmapLevels>, CImageTile32> m(&img);
    EXPECT_EQ(LevelSizes(m.m), std::make_pair(widths, heights));
    EXPECT_FALSE(m.m.Update(1000, 0, 10, 10, kMipmapLevels)) << "outside level 0";

    CImageTile1 bits;
    bits.Resize(1000, 700);
    TOwnedMipmap<CMipmapTile2<CImageTile1, CImageTile8, kMipmapLevels>, CImageTile8> coverage(&bits);
    EXPECT_EQ(LevelSizes(coverage.m), std::make_pair(widths, heights));
    EXPECT_FALSE(coverage.m.Update(0, 700, 10, 10, kMipmapLevels)) << "outside level 0";

    CImageTile8 texture;
    texture.Resize(130, 130);
    TOwnedMipmap<CMipmapTileLoop<CImageTile8, kMipmapLevels>, CImageTile8> loop(&texture);
    TOwnedMipmap<CMipmapTile<CImageTile8, kMipmapLevels>, CImageTile8> plain(&texture);
    EXPECT_EQ(loop.m.m_level[1]->Width(), 64);
    EXPECT_EQ(plain.m.m_level[1]->Width(), 66);

    CMipmapTile<CImageTile8, kMipmapLevels> unset;
    unset.Clear(); // no level 0: nothing happens
    EXPECT_FALSE(unset.Update(0, 0, 1, 1, kMipmapLevels));
    CMipmapTile2<CImageTile1, CImageTile8, kMipmapLevels> unsetBits;
    EXPECT_FALSE(unsetBits.Update());
    EXPECT_FALSE(unsetBits.Update(0));
}

// Three set bits of a 2 x 2 block give 192, four give 255, one 64, whichever way level 1 is
// built; the 8-bit levels below average those.
TEST(MipmapTile, CoverageOfBitBlocks) {
    using M = CMipmapTile2<CImageTile1, CImageTile8, kMipmapLevels>;
    const TBpp1 on{1};
    CImageTile1 bits;
    bits.Resize(256, 256);
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {2, 0}, {3, 0}, {2, 1}, {3, 1}, {5, 1}})
        bits.PixelSet(x, y, on);
    const std::vector<void (*)(M&)> builds{
        [](M& m) { EXPECT_TRUE(m.Update()); },
        [](M& m) {
            for (int i = 0; i < kMipmapLevels; ++i) EXPECT_TRUE(m.Update(i));
        },
        [](M& m) { EXPECT_TRUE(m.Update(0, 0, 8, 2, kMipmapLevels)); },
        [](M& m) { UpdateMipmapFast(m); },
    };
    for (size_t b = 0; b < builds.size(); ++b) {
        TOwnedMipmap<M, CImageTile8> m(&bits);
        builds[b](m.m);
        const CImageTile8& level1 = *m.m.m_level[1];
        EXPECT_EQ(level1.PixelGet(0, 0).v, 192) << "build " << b;
        EXPECT_EQ(level1.PixelGet(1, 0).v, 255) << "build " << b;
        EXPECT_EQ(level1.PixelGet(2, 0).v, 64) << "build " << b;
        EXPECT_EQ(level1.PixelGet(3, 0).v, 0) << "build " << b;
        EXPECT_EQ(m.m.m_level[2]->PixelGet(0, 0).v, (192 + 255) >> 2) << "build " << b;
        EXPECT_EQ(m.m.m_level[2]->PixelGet(1, 0).v, 64 >> 2) << "build " << b;
    }

    // A flat cell whose bit is set reads as full coverage below it.
    bits.Fill(on);
    TOwnedMipmap<M, CImageTile8> m(&bits);
    UpdateMipmapFast(m.m);
    for (int i = 1; i <= kMipmapLevels; ++i)
        EXPECT_EQ(m.m.m_level[i]->PixelGet(0, 0).v, 255) << "level " << i;
}

// A 1024 x 1024 layer filled with one value, so that every level holds uniform tiles.
struct TUniformLayer {
    CImageTile8 img;
    TOwnedMipmap<CMipmapTile<CImageTile8, kMipmapLevels>, CImageTile8> mip{&img};
    TUniformLayer() {
        img.Resize(1024, 1024);
        mip.m.Resize();
        CFillInfo<TBpp8> fill;
        fill.color = TBpp8{200};
        img.Fill(&fill, 0, 0, 1024, 1024);
        UpdateMipmapFast(mip.m, 0, 0, 1024, 1024);
    }
};

TEST(MipmapTile, OptimizeFlattensTheChangedAreaOfTheLevels) {
    TUniformLayer layer;
    auto& level = layer.mip.m.m_level;
    for (int i = 1; i <= kMipmapLevels; ++i) ASSERT_NE(level[i]->Tile(0, 0), nullptr) << "level " << i;
    ASSERT_NE(level[1]->Tile(3, 3), nullptr);

    layer.mip.m.Optimize(0, 0, 128, 128);
    // Levels 1 to 3 fill whole tiles; a smaller level fills only part of its tile (the rest
    // lies outside it and stays zero), so that tile is not uniform and is kept.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(level[i]->Tile(0, 0), nullptr) << "level " << i;
    for (int i = 1; i <= kMipmapLevels; ++i) EXPECT_EQ(level[i]->PixelGet(0, 0).v, 200) << "level " << i;
    // Level 1 sees the rectangle as its cell (0, 0); the tiled Optimize adds one column and
    // one row of cells beyond it.
    EXPECT_EQ(level[1]->Tile(1, 1), nullptr);
    EXPECT_NE(level[1]->Tile(2, 0), nullptr) << "level 1 beyond the extra cells keeps its tile";
    EXPECT_NE(level[1]->Tile(3, 3), nullptr);
}

TEST(MipmapTile, CopyGivesIndependentLevels) {
    TUniformLayer source;
    CImageTile8 otherImg;
    otherImg.Resize(1024, 1024);
    TOwnedMipmap<CMipmapTile<CImageTile8, kMipmapLevels>, CImageTile8> copy(&otherImg);
    copy.m.Copy(source.mip.m);
    ExpectSameLevels(copy.m, source.mip.m, 0);
    EXPECT_EQ(copy.m.m_level[0], &otherImg) << "level 0 stays the owner's";
    EXPECT_EQ(otherImg.PixelGet(0, 0).v, 0);

    source.img.PixelSet(0, 0, TBpp8{0});
    UpdateMipmapFast(source.mip.m, 0, 0, 1, 1);
    EXPECT_EQ(source.mip.m.m_level[1]->PixelGet(0, 0).v, 150);
    EXPECT_EQ(copy.m.m_level[1]->PixelGet(0, 0).v, 200) << "the copy shares no tiles";
}

TEST(MipmapTile, OnePixelChangeReachesEveryLevel) {
    CImageTile8 img;
    img.Resize(512, 512);
    TOwnedMipmap<CMipmapTile<CImageTile8, kMipmapLevels>, CImageTile8> m(&img);
    img.PixelSet(0, 0, TBpp8{255});
    img.PixelSet(1, 0, TBpp8{255});
    img.PixelSet(0, 1, TBpp8{255});
    img.PixelSet(1, 1, TBpp8{255});
    UpdateMipmapFast(m.m, 0, 0, 1, 1);
    EXPECT_EQ(m.m.m_level[1]->PixelGet(0, 0).v, 255);
    EXPECT_EQ(m.m.m_level[2]->PixelGet(0, 0).v, 63);
    for (int i = 3; i <= kMipmapLevels; ++i) EXPECT_EQ(m.m.m_level[i]->PixelGet(0, 0).v, 63 >> (2 * (i - 2)));
}

// Runs of equal pixels reduce a few blocks at once: runs of transparent pixels that keep a
// colour, of opaque and of half-covered ones, each broken by one odd pixel at every place of
// the run in either row, and changes starting at odd blocks, must still give a fresh build.
TEST(MipmapTile, RunsOfEqualPixelsEqualAFreshBuild) {
    CImageTile32 img;
    img.Resize(384, 256);
    using M = CMipmapTile<CImageTile32, kMipmapLevels>;
    TOwnedMipmap<M, CImageTile32> fast(&img), fresh(&img);
    const TBpp32 kinds[] = {{40, 50, 60, 0}, {10, 20, 30, 255}, {90, 80, 70, 128}};
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const TBpp32 run = kinds[(x / 48 + y / 32) % 3];
            // Each 16-pixel stretch of the row pair 2k, 2k + 1 holds one odd pixel at its own place.
            const int pair = (y / 2) % 16, odd = 2 * (pair % 8) + (y % 2 == pair / 8);
            img.PixelSet(x, y, x % 16 == odd && y % 8 < 4 ? TBpp32{1, 2, 3, uint8_t(run.a ^ 1)} : run);
        }
    BuildAfresh(fresh.m);
    UpdateMipmapFast(fast.m, 0, 0, img.Width(), img.Height());
    ExpectSameLevels(fast.m, fresh.m, 0);
    for (const NRECT& r : {NRECT(6, 2, 37, 90), NRECT(130, 40, 5, 3), NRECT(250, 100, 134, 156)}) {
        CFillInfo<TBpp32> fill;
        fill.color = TBpp32{7, 7, 7, 255};
        img.Fill(&fill, r.x, r.y, r.width, r.height);
        BuildAfresh(fresh.m);
        UpdateMipmapFast(fast.m, r.x, r.y, r.width, r.height);
        ExpectSameLevels(fast.m, fresh.m, r.x);
    }
}

} // namespace
} // namespace kiln
