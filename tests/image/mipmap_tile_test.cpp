#include "core/image/mipmap_tile.h"

#include "core/base/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

// A mipmap over its own level images, released at the end of the test.
template <class Mipmap, class Tile> struct TOwnedMipmap {
    Mipmap m;
    explicit TOwnedMipmap(Tile* base) {
        m.m_level[0] = base;
        for (int i = 1; i <= kMipmapLevels; ++i) m.m_level[i] = new Tile;
        m.Resize();
    }
    ~TOwnedMipmap() { m.FreeMipmap(); }
};

template <class Mipmap> void BuildAfresh(Mipmap& m) {
    m.Resize();
    for (int i = 0; i < kMipmapLevels; ++i) Mipmap::CreateMipmap(m.m_level[i + 1], m.m_level[i]);
}

template <class Tile> bool SamePixels(const Tile& a, const Tile& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!(a.PixelGet(x, y) == b.PixelGet(x, y))) return false;
    return true;
}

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

template <class Tile> void CheckFastUpdateMatchesFreshBuild(int width, int height) {
    using M = CMipmapTile<Tile, kMipmapLevels>;
    NSrand(uint32_t(width * 31 + height));
    Tile img;
    img.Resize(width, height);
    TOwnedMipmap<M, Tile> kept(&img), updated(&img), fresh(&img);
    for (int round = 0; round < 12; ++round) {
        const NRECT r = RandomEdit(img, true);
        UpdateMipmapFast(kept.m, r.x, r.y, r.width, r.height);
        EXPECT_TRUE(updated.m.Update(r.x, r.y, r.width, r.height, kMipmapLevels));
        BuildAfresh(fresh.m);
        ExpectSameLevels(kept.m, fresh.m, round);
        ExpectSameLevels(updated.m, fresh.m, round);
    }
}

TEST(MipmapTile, FastUpdatesEqualAFreshBuild32) {
    CheckFastUpdateMatchesFreshBuild<CImageTile32>(512, 384);
    CheckFastUpdateMatchesFreshBuild<CImageTile32>(128, 640);
}

TEST(MipmapTile, FastUpdatesEqualAFreshBuild8) {
    CheckFastUpdateMatchesFreshBuild<CImageTile8>(384, 256);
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

TEST(MipmapTile, LevelSizesAndGuards) {
    CImageTile32 img;
    img.Resize(1000, 700);
    TOwnedMipmap<CMipmapTile<CImageTile32, kMipmapLevels>, CImageTile32> m(&img);
    std::vector<int> widths, heights;
    for (int i = 1; i <= kMipmapLevels; ++i) {
        widths.push_back(m.m.m_level[i]->Width());
        heights.push_back(m.m.m_level[i]->Height());
    }
    EXPECT_EQ(widths, (std::vector<int>{500, 250, 126, 62, 32, 16, 8}));
    EXPECT_EQ(heights, (std::vector<int>{350, 176, 88, 44, 22, 10, 6}));
    EXPECT_FALSE(m.m.Update(1000, 0, 10, 10, kMipmapLevels)) << "outside level 0";

    CImageTile8 texture;
    texture.Resize(130, 130);
    TOwnedMipmap<CMipmapTileLoop<CImageTile8, kMipmapLevels>, CImageTile8> loop(&texture);
    TOwnedMipmap<CMipmapTile<CImageTile8, kMipmapLevels>, CImageTile8> plain(&texture);
    EXPECT_EQ(loop.m.m_level[1]->Width(), 64);
    EXPECT_EQ(plain.m.m_level[1]->Width(), 66);

    CMipmapTile<CImageTile8, kMipmapLevels> unset;
    unset.Clear(); // no level 0: nothing happens
    EXPECT_FALSE(unset.Update(0, 0, 1, 1, kMipmapLevels));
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

} // namespace
} // namespace kiln
